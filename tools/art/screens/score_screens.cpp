#include "tools/art/screens/screens.h"
namespace art::screens {
void paintScoreScreen(Canvas& c, int sides) { (void)c; (void)sides; }
}
