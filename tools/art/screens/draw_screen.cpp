#include "tools/art/screens/screens.h"
namespace art::screens {
void paintDrawScreen(Canvas& c, int frame) { (void)c; (void)frame; }
}
