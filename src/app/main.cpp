#include "TApplication.h"
#include "Unit1.h"

// The command line is ignored. A failure to start is shown and ends the program with 1,
// whatever was thrown.
int main()
{
    try {
        Application->Initialize();
        Application->CreateForm(Form1);
        Application->Run();
    } catch (...) {
        Application->ShowCurrentException();
        return 1;
    }
    return 0;
}
