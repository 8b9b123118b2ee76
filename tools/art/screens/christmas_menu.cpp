#include "tools/art/screens/screens.h"
namespace art::screens {
void paintChristmasMenu(Canvas& c) { (void)c; }
}
