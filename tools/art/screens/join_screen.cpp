#include "tools/art/screens/screens.h"
namespace art::screens {
void paintJoinScreen(Canvas& c) { (void)c; }
}
