#pragma once

#include <string>
#include <string_view>

class TForm;
class TPublishedList;

// Reads a form description of this shape into a form:
//
//   object Form1: TForm1
//     Caption = 'text'          (a quoted text; '' stands for a quote)
//     Left = 538                (a whole number)
//     Color = clBtnFace         (a name: colours, True and False, handler names, ...)
//     Font.Style = []           (a set of names)
//     object Button1: TButton
//       ...
//     end
//   end
//
// The root names the form's class. Each inner object becomes a component of that class,
// owned by the form and placed on its parent object, and is stored into the published member
// of its name, as Published lists them. Any unknown class, property, member or handler raises
// Exception naming it and the line.
class TFormReader
{
  public:
    TFormReader(TForm& Form, TPublishedList& Published) : m_form(Form), m_published(Published) {}

    // SourceName names the text in error messages.
    void ReadText(std::string_view Text, const std::string& SourceName);
    // The description compiled in as the resource of that name.
    void ReadResource(const std::string& ResourceName);

  private:
    TForm& m_form;
    TPublishedList& m_published;
};
