#pragma once

#include "Exception.h"

// A system resource (a timer, a window) could not be had.
class EOutOfResources : public Exception
{
  public:
    using Exception::Exception;
};
