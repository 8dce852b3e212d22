#include "platform/b/B.h"
  #  include "platform/a/A.h"  // back down
