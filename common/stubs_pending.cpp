// Steps of the frame whose subsystems are not built yet. Nothing is
// pending any more; the file stays so that the build keeps its list.
#include "common/zorvik.h"
