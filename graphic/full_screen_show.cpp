/*
 * Sets up world coordinates from -1 to 1 both ways, then for ever draws either F1 in passes 1, 2
 * and 3 or a single F2, by a fresh random draw each round.
 */
#include "graphic/full_screen_show.h"

#include "app/random_draws.h"
#include "graphic/figures.h"

namespace lw {

void runFullScreenShow(ClockState& s) {
  Platform& pf = s.pf;
  pf.setWorldWindow(-1, -1, 1, 1);
  for (;;) {
    if (wholeUpTo(pf, 2) == 1) {
      for (int pass = 1; pass <= 3; ++pass) drawFigure(s, Figure::F1, fullScreenMessagePlace, pass);
    } else {
      drawFigure(s, Figure::F2, fullScreenMessagePlace);
    }
  }
}

}  // namespace lw
