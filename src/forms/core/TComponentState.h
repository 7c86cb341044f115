#pragma once

// What a component is going through. While csLoading is set, a form description is being
// read into it: its setters take effect but fire no event, and nothing starts by itself.
enum TComponentStateFlag : unsigned
{
    csLoading = 1u << 0
};
using TComponentState = unsigned;
