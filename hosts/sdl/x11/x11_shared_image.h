// The window's picture in memory shared with the X server, sent on a connection of our own. SDL's
// own shared-memory path waits for a round trip to the server after every frame; here a frame is
// sent without waiting, and the memory is painted again only once the server has told (by an
// event that wakes nobody) that it has read it. The image holds the picture alone: the server
// fills the bars. Rows that repeat the row above are not painted: while the window is in view the
// server copies them down in the window itself, by doublings; once it is found covered they are
// copied in memory and sent with the rest. Where columns repeat by a whole factor the image holds
// each once and the server repeats them.
#pragma once

#include <SDL_video.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/common/picture_painter.h"
#include "hosts/common/picture_scaling.h"
#include "hosts/common/row_doublings.h"

namespace lw {

// What the painter left to the image to fill: the bars around the picture, and the rows that
// repeat others (per row, the row it repeats; itself when painted).
struct LeftToFill {
  Rect picture;
  std::uint32_t barPixel = 0;
  const std::vector<int>* rowSources = nullptr;
};

class X11SharedImage {
 public:
  // Ready to show into `window`; nullptr off X11, without shared memory (a remote server) or
  // without a 32-bit window of direct or true colour.
  static std::unique_ptr<X11SharedImage> open(SDL_Window* window);
  X11SharedImage(const X11SharedImage&) = delete;
  X11SharedImage& operator=(const X11SharedImage&) = delete;
  ~X11SharedImage();

  // The server can repeat the image's columns.
  bool repeatsColumns() const;
  // The image of the picture in a window `width` x `height` (pictureRect), to paint in, once the
  // server has read what was sent last; made anew (contents undefined) when the size changed.
  // With `narrowW` (where repeatsColumns), rows of that many pixels, whose columns the server
  // repeats to the picture's width by a whole factor. nullptr when it cannot be made.
  std::uint32_t* pixels(int width, int height, int narrowW = 0);
  // Pixels from one row of the image to the next.
  int pitch() const;
  // Where the channels sit in a pixel.
  PixelLayout layout() const { return layout_; }
  // Send these rectangles of the image to the window, without waiting, filling in what was left.
  void send(const std::vector<Rect>& rects, const LeftToFill& left);
  // A copy in the window failed (part of it was covered): the whole picture is to be sent again.
  bool owesWhole();

 private:
  struct Connection;  // the X side, kept out of this header
  explicit X11SharedImage(std::unique_ptr<Connection> connection);
  void awaitRead();   // until the server has read the last image sent
  void takeEvents();  // what the server has told so far, without waiting
  void release();     // the image and its memory
  void put(const std::vector<Rect>& clip, bool banded);  // banded: as RowPlanner gives them
  void putNarrow(const std::vector<Rect>& clip, bool banded);  // by the pixmap, columns repeated
  void makeNarrowPicture();
  void setClip(const std::vector<Rect>& rects, bool banded);
  void toXRectangles(const std::vector<Rect>& rects);
  void copyDown(const std::vector<Rect>& clip, int rows);  // the window's pixels `rows` rows up
  void fillBars(const std::vector<Rect>& rects, const LeftToFill& left);  // those parts of rects beside the picture

  std::unique_ptr<Connection> x_;
  PixelLayout layout_;
  int windowW_ = 0, windowH_ = 0, narrowW_ = 0;
  Rect picture_;  // where the image goes in the window
  bool sending_ = false;  // sent, and not yet told it was read
  RowPlanner planner_;
  std::vector<Rect> inPicture_, narrowRows_;
  bool inView_ = true;    // copies in the window work; until told otherwise
  bool owesWhole_ = false;
  int copiesUnanswered_ = 0;
};

}  // namespace lw
