#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "geometry/WindowPlace.h"

namespace {
// openbox's frame: 1 px at the sides, a 20 px title bar, 5 px at the bottom.
constexpr FrameMargins kOpenbox{1, 20, 1, 5};

// What a window manager's frame window measures while it is still being built: 1 x 1, with the
// client at its corner, so a client of `client` seems to have a frame smaller than nothing.
FrameMargins FrameBeingBuilt(Size client) { return {0, 0, 1 - client.width, 1 - client.height}; }

Rect ClientAt(Point at, Size size) { return {at.x, at.y, at.x + size.width, at.y + size.height}; }

// Carries a request out as the window system would, once it answers: the client's new place and
// size.
void Apply(const PlaceRequest& request, Point& client_at, Size& client) {
  if (request.client_size) client = *request.client_size;
  if (request.client_pos) client_at = *request.client_pos;
  // Before the frame is known the toolkit places the client at the outer corner (no frame).
  if (request.outer_pos) client_at = *request.outer_pos;
}
}  // namespace

// The mob window stored at 1900,500 as 770 x 200 was saved 1541 x 424 after a start under load:
// the frame was read while openbox was still building it (1 x 1), taken as known, and the kept
// outer size applied with it: 770 - (1 - 770) = 1539 client pixels, 1541 outer. A frame that
// cannot be one is not taken, nor one measured while a size asked for is on its way, so every
// late and out-of-order answer leaves the window at the size asked for.
TEST(WindowPlace, LateAndOutOfOrderAnswersNeverDoubleTheSize) {
  WindowPlace place;
  Point client_at;
  Size client{340, 300};
  // Before the show: the stored size and place are kept for the frame.
  EXPECT_EQ((Size{770, 200}), place.ResizeOuter({770, 200}));
  place.AskClient({770, 200}, client);
  client = {770, 200};
  Apply(place.MoveOuter({1900, 500}), client_at, client);
  place.SetVisible(true);

  EXPECT_FALSE(place.ReportFrame(FrameBeingBuilt(client)));
  EXPECT_FALSE(place.FrameKnown());
  EXPECT_EQ(PlaceRequest{}, place.TakePending());

  EXPECT_TRUE(place.ReportFrame(kOpenbox));
  const PlaceRequest kept = place.TakePending();
  EXPECT_EQ((PlaceRequest{Size{768, 175}, std::nullopt, Point{1901, 520}}), kept);
  place.AskClient(*kept.client_size, client);
  Apply(kept, client_at, client);

  // The answers that follow, late and in any order: an older size, the frame measured against
  // the size asked for while the frame window still has the old one, a frame rebuilt.
  place.ClientReported({770, 200});
  EXPECT_EQ((Size{770, 200}), place.WantedOuterSize({770, 200}));
  EXPECT_FALSE(place.ReportFrame({1, 20, 3, 30}));
  EXPECT_FALSE(place.ReportFrame(FrameBeingBuilt({768, 175})));
  place.ClientReported({768, 175});
  EXPECT_FALSE(place.ReportFrame(FrameBeingBuilt({768, 175})));
  EXPECT_EQ(PlaceRequest{}, place.TakePending());

  // Saved as it was stored; the layout's width asked for again gives the same client size.
  EXPECT_EQ((Rect{1900, 500, 2670, 700}), place.Outer(ClientAt(client_at, client)));
  EXPECT_EQ((Size{768, 175}), place.ResizeOuter({770, 200}));
}

// At a scale factor of 2 the first start put the mob window at -1163,0 as 3082 x 825 device
// pixels, and four first starts anywhere between x 377 and 381: the place depended on which of
// the window manager's answers came first. Every order of them ends on the same pixel.
TEST(WindowPlace, FirstPlaceIsTheSameWhateverTheOrderOfAnswers) {
  // openbox's frame of 1, 20, 1, 5 device pixels as Qt gives it in its pixels at scale 2.
  constexpr FrameMargins kScaled{1, 10, 1, 3};
  enum Answer { kBuilt, kFramed, kOldSize, kAskedSize };
  const std::vector<std::vector<Answer>> orders = {
      {kFramed, kAskedSize},
      {kBuilt, kFramed, kAskedSize},
      {kBuilt, kOldSize, kFramed, kBuilt, kAskedSize},
      {kOldSize, kBuilt, kAskedSize, kFramed, kBuilt},
      {kBuilt, kBuilt, kOldSize, kOldSize, kFramed, kAskedSize, kBuilt},
  };
  for (const std::vector<Answer>& order : orders) {
    SCOPED_TRACE(testing::PrintToString(order));
    WindowPlace place;
    Point client_at;
    Size client{340, 300};
    place.AskClient(place.ResizeOuter({500, 300}), client);
    client = {500, 300};
    Apply(place.MoveOuter({708, 133}), client_at, client);
    place.SetVisible(true);
    for (const Answer answer : order) {
      switch (answer) {
        case kBuilt:
          place.ReportFrame(FrameBeingBuilt(client));
          break;
        case kFramed:
          place.ReportFrame(kScaled);
          break;
        case kOldSize:
          place.ClientReported({340, 300});
          break;
        case kAskedSize:
          place.ClientReported(client);
          break;
      }
      const PlaceRequest kept = place.TakePending();
      place.AskClient(kept.client_size.value_or(client), client);
      Apply(kept, client_at, client);
    }
    EXPECT_EQ((Point{709, 143}), client_at);
    EXPECT_EQ((Size{498, 287}), client);
    EXPECT_EQ((Rect{708, 133, 1208, 433}), place.Outer(ClientAt(client_at, client)));
  }
}

// Traced at a scale factor of 2 under load: once the frame was known the client was asked to
// 191,10, and the window system's late answer to the request before it (the client at 190,0)
// came after. Taken for a move, the rule kept it (189 is on the screen) and asked for it, and
// the window ended two screen pixels left of every other start. While the corner asked for is
// on its way, what is reported is no move to judge.
TEST(WindowPlace, ALateAnswerIsNoMoveWhileTheAskedCornerIsOnItsWay) {
  constexpr FrameMargins kScaled{1, 10, 1, 3};
  WindowPlace place;
  Point client_at;
  Size client{500, 300};
  place.AskClient(place.ResizeOuter({770, 200}), client);
  client = {770, 200};
  Apply(place.MoveOuter({190, 0}), client_at, client);
  place.SetVisible(true);
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());  // asked by the outer corner, unframed

  ASSERT_TRUE(place.ReportFrame(kScaled));
  const PlaceRequest kept = place.TakePending();
  ASSERT_EQ((Point{191, 10}), kept.client_pos);
  place.AskClientAt(*kept.client_pos);
  place.ClientSeenAt({190, 0});
  EXPECT_EQ((Point{191, 10}), place.ClientAtOnItsWay());
  place.ClientSeenAt({191, 10});
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());

  // Unanswered, the wait for a corner ends with its own time; a hidden window and a native
  // window made anew wait for nothing.
  place.AskClientAt({300, 10});
  place.ClientAtExpired({191, 10});
  EXPECT_EQ((Point{300, 10}), place.ClientAtOnItsWay());
  place.ClientAtExpired({300, 10});
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());
  place.AskClientAt({300, 10});
  place.SetVisible(false);
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());
  place.AskClientAt({300, 10});  // hidden: nothing on its way to the screen
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());
  place.SetVisible(true);
  place.AskClientAt({300, 10});
  place.ForgetFrame();
  EXPECT_EQ(std::nullopt, place.ClientAtOnItsWay());
}

TEST(WindowPlace, SizesAndPlacesWaitForTheFrame) {
  WindowPlace place;
  // A hidden window's frame is not known, even once it had one.
  place.SetVisible(true);
  place.ReportFrame(kOpenbox);
  place.SetVisible(false);
  EXPECT_EQ((PlaceRequest{std::nullopt, Point{10, 10}, std::nullopt}), place.MoveOuter({10, 10}));
  EXPECT_TRUE(place.HasPending());
  EXPECT_EQ((Size{300, 200}), place.WantedOuterSize({298, 175}));
  place.SetVisible(true);
  EXPECT_EQ((PlaceRequest{std::nullopt, std::nullopt, Point{11, 30}}), place.TakePending());
  // Known now: a move goes by the client's corner at once and nothing is kept.
  EXPECT_EQ((PlaceRequest{std::nullopt, std::nullopt, Point{51, 70}}), place.MoveOuter({50, 50}));
  EXPECT_FALSE(place.HasPending());
  // A re-created window learns its frame again.
  place.ForgetFrame();
  EXPECT_FALSE(place.FrameKnown());
  EXPECT_EQ((Rect{0, 0, 100, 100}), place.Outer({0, 0, 100, 100}));
  // Without a window manager no frame comes, and none is waited for.
  place.NoWindowManager();
  EXPECT_TRUE(place.FrameKnown());
  EXPECT_EQ((Size{300, 200}), place.ResizeOuter({300, 200}));
}

// A frameless window is placed by its client even while a frame is still announced (mutter
// announces the extents of the frame it took away).
TEST(WindowPlace, FramelessWindowIsItsClient) {
  WindowPlace place;
  place.SetVisible(true);
  place.ReportFrame(kOpenbox);
  place.SetFrameless(true);
  EXPECT_FALSE(place.ReportFrame({0, 37, 0, 0}));
  EXPECT_EQ((Rect{5, 5, 105, 105}), place.Outer({5, 5, 105, 105}));
  place.SetVisible(false);
  EXPECT_EQ((PlaceRequest{std::nullopt, std::nullopt, Point{20, 30}}), place.MoveOuter({20, 30}));
}

// Asked again only when the window system differs from the wish twice in a row with no move or
// resize between: once is a request still on its way.
TEST(WindowPlace, AsksAgainOnlyForAWishTwiceMissed) {
  WindowPlace place;
  place.SetVisible(true);
  place.ReportFrame(kOpenbox);
  place.MoveOuter({100, 100});
  place.AskClient({298, 175}, {298, 175});
  EXPECT_EQ((Rect{101, 120, 399, 295}), place.ClientWish({0, 0, 10, 10}));
  EXPECT_FALSE(place.ShouldAskAgain(false));
  place.NoteMoveOrResize();
  EXPECT_FALSE(place.ShouldAskAgain(false));
  EXPECT_TRUE(place.ShouldAskAgain(false));
  EXPECT_TRUE(place.Settling(false));
  // Once the window system has it, the wish is forgotten: the window stands where it is.
  EXPECT_FALSE(place.ShouldAskAgain(true));
  EXPECT_EQ(std::nullopt, place.AskedOuterPos());
  EXPECT_FALSE(place.Settling(true));
}

// After a flag change the window goes back to the place last asked for when it stands within a
// frame's width of it, and stays where the user or the window manager moved it otherwise.
TEST(WindowPlace, KeepsTheAskedPlaceAcrossARecreation) {
  WindowPlace place;
  place.SetVisible(true);
  place.ReportFrame(kOpenbox);
  place.MoveOuter({100, 100});
  struct Case {
    const char* what;
    Point placed;
    Point kept;
  };
  const Case cases[] = {
      {"a frame's width off", {101, 121}, {100, 100}},
      {"moved since", {103, 100}, {103, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.kept, place.PlaceToKeep(c.placed));
  }
}

TEST(DeviceRect, ScaleTwoFromTheScreensOrigin) {
  const Rect logical{1950, 133, 2450, 433};  // on a screen whose origin is 1920,0
  const Rect device{1980, 266, 2980, 866};
  EXPECT_EQ(device, ToDevice(logical, 2.0, {1920, 0}));
  EXPECT_EQ(logical, FromDevice(device, 2.0, {1920, 0}));
  EXPECT_TRUE(DeviceRectMatches({1981, 267, 2981, 867}, logical, 2.0, {1920, 0}));
  EXPECT_FALSE(DeviceRectMatches({1982, 266, 2982, 866}, logical, 2.0, {1920, 0}));
  EXPECT_FALSE(DeviceRectMatches({1980, 266, 4060, 916}, logical, 2.0, {1920, 0}));
}
