#include "tools/art/screens/screens.h"
namespace art::screens {
void paintVictoryScreen(Canvas& c, int frame) { (void)c; (void)frame; }
}
