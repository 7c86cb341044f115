#pragma once

#include "TControl.h"

#include <string>

// A line of text. While AutoSize holds it sizes itself to its caption in its font. Unless
// Transparent, it first fills its whole rectangle with its parent's colour, so it hides
// whatever lies under it.
class TLabel : public TControl
{
  public:
    explicit TLabel(TComponent* Owner);

    const char* ClassName() const override { return "TLabel"; }

    const std::string& Caption() const { return m_caption; }
    void SetCaption(const std::string& Value);
    bool AutoSize() const { return m_autoSize; }
    void SetAutoSize(bool Value);
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool Value);

    void DefineProperties(TPropertyList& List) override;
    void Loaded() override;

  protected:
    void FontChanged() override;

  private:
    void AdjustBounds();

    std::string m_caption;
    bool m_autoSize = true;
    bool m_transparent = false;
};
