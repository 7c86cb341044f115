#pragma once

#include <string>

// Form descriptions of the reader's tests; the fuzzing of the parser starts from them too.

// A form of three components, for TReaderForm.
inline const std::string ReaderFormText = R"(object ReaderForm: TReaderForm
  Caption = 'It''s a test'
  Left = 40
  object Button1: TButton
    Left = 10
    Top = 20
    Width = 90
    Caption = 'Go'
    Enabled = False
    OnClick = ButtonClick
  end
  object Label1: TLabel
    Left = 5
    Caption = 'Hello'
    Font.Height = -20
    Font.Charset = SHIFTJIS_CHARSET
  end

  object Image1: TImage
    Top = 50
    OnMouseDown = ImageMouseDown
  end
end
)";

// For TLoadingForm: the slider's handler is bound before each of the three moves the
// description makes: Min pulls the thumb along, then Position sets it.
inline const std::string LoadingFormText = R"(object LoadingForm: TLoadingForm
  object TrackBar1: TTrackBar
    OnChange = TrackBar1Change
    Max = 20
    Min = 5
    Position = 7
  end
  object Label1: TLabel
    Caption = 'ready'
  end
end
)";

// Depth objects, each inside the one before: object i opens on line i.
inline std::string NestedFormText(int Depth)
{
    std::string text;
    for (int i = 1; i <= Depth; ++i)
        text += "object O" + std::to_string(i) + ": TButton\n";
    for (int i = 1; i <= Depth; ++i)
        text += "end\n";
    return text;
}
