#pragma once

#include "TOpenDialog.h"

// The desktop's dialog for choosing a file to write. Choosing a file that exists asks first
// whether to replace it.
class TSaveDialog : public TOpenDialog
{
  public:
    explicit TSaveDialog(TComponent* Owner) : TOpenDialog(Owner, true) {}

    const char* ClassName() const override { return "TSaveDialog"; }
};
