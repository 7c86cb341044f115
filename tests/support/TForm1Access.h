#pragma once

#include "Unit1.h"

// Reaches the main form's private drawing and state, for tests.
class TForm1Access
{
  public:
    static TLifeEngine& Life(TForm1& Form) { return Form.Life; }
    static bool EditEnabled(const TForm1& Form) { return Form.EditEnabled; }
    static void DrawField(TForm1& Form) { Form.DrawField(); }
    static FieldCommands& Commands(TForm1& Form) { return Form.Commands; }
};
