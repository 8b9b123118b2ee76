#include "tools/art/screens/screens.h"
namespace art::screens {
void paintCredits(Canvas& c) { (void)c; }
}
