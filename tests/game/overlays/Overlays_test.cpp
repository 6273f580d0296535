/*
 * Tests the emojis and order bubbles that float over characters: where they appear, how long they
 * last and how their elements are reused. SetUp builds a screen with one template per element
 * kind, two managers on one object and two targets, Alice and Bob. The tests call the managers
 * directly, advance frames, and compare the managers' active and idle lists with what the screen
 * elements show. An element that is taken away moves from the active to the idle list, and a later
 * request can pick it up again.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/characters/FollowController.h"
#include "game/overlays/EmojiManager.h"
#include "game/overlays/OrderOverlayManager.h"
#include "game/vocabulary/ObjectType.h"
#include "support/ShopFixture.h"

namespace {

using namespace shoptest;
using pizzeria::EmojiManager;
using pizzeria::EmojiType;
using pizzeria::ObjectType;
using pizzeria::OrderOverlayManager;
using pizzeria::OverlayType;

// A duration that doesn't run out; such an element stays until it is replaced or unset.
constexpr float kEndless = EmojiManager::kEndless;

// A screen element template: a rectangle with a picture, a count and a follower.
Json Element(const std::string& path, const std::string& name) {
  // The follower refers to its picture and count by full scene path, so path must be the parent
  // under which the element is really placed, as in "Screen/Overlays/Emoji/Count".
  Json element = Object(
      name, {0, 0, 0},
      Json::array(
          {Component("RectTransform"), Component("Image"),
           Component("FollowController", {{"_image", path + "/" + name}, {"_text", path + "/" + name + "/Count"}})}),
      Json::array({Object("Count", {0, 0, 0}, Json::array({Component("RectTransform"), Component("Text")}))}));
  // Templates start hidden, so nothing shows before a manager is asked for it.
  element["active"] = false;
  return element;
}

class OverlaysTest : public ShopFixture {
 protected:
  void SetUp() override {
    // From (0, 10, -10), pitched down by 45 degrees, the view passes exactly through the origin,
    // where Alice stands. Her screen point is therefore the middle of the screen.
    Json camera = Object("Camera", {0, 10, -10}, Json::array({Component("Camera")}));
    camera["transform"]["rotation"] = Vec({45, 0, 0});
    camera["tag"] = "MainCamera";
    Add(camera);
    // Anchored to both corners with no extra size, so this parent covers the whole screen and
    // positions inside it match the screen's.
    Json overlays = Object(
        "Overlays", {0, 0, 0},
        Json::array({Component("RectTransform",
                               {{"anchorMin", Vec2(0, 0)}, {"anchorMax", Vec2(1, 1)}, {"sizeDelta", Vec2(0, 0)}})}),
        Json::array({Element("Screen/Overlays", "Emoji"), Element("Screen/Overlays", "Order"),
                     Element("Screen/Overlays", "NoSeat")}));
    Add(Object("Screen", {0, 0, 0}, Json::array({Component("Canvas"), Component("RectTransform")}),
               Json::array({overlays})));
    // Each kind lists a single picture, which lets the tests name the sprite they expect. The
    // numbers are the enum values: 2 and 3 for Eating and Angry, 0 and 1 for Pizza and PizzaBox.
    Add(Object(
        "Managers", {0, 0, 0},
        Json::array({Component("EmojiManager",
                               {{"_emojiTemplate", "Screen/Overlays/Emoji"},
                                {"_emojiParent", "Screen/Overlays"},
                                {"_emojisList",
                                 Json::array({Json{{"emojiType", 2}, {"emojiImageSprites", {"icons/eating"}}},
                                              Json{{"emojiType", 3}, {"emojiImageSprites", {"icons/angry"}}}})}}),
                     Component("OrderOverlayManager",
                               {{"_overlayTemplate", "Screen/Overlays/Order"},
                                {"_noMoreSeatTemplate", "Screen/Overlays/NoSeat"},
                                {"_parent", "Screen/Overlays"},
                                {"_emojisList",
                                 Json::array({Json{{"productType", 0}, {"productImageSprites", {"icons/pizza"}}},
                                              Json{{"productType", 1}, {"productImageSprites", {"icons/box"}}}})}})})));
    Add(Object("Alice", {0, 0, 0}));
    Add(Object("Bob", {3, 0, 2}));
    Load();
    RunFrames(1);
  }
  static Json Vec2(float x, float y) { return Json::array({x, y}); }

  EmojiManager& Emojis() { return Get<EmojiManager>("Managers"); }
  OrderOverlayManager& Bubbles() { return Get<OrderOverlayManager>("Managers"); }
  engine::GameObject& Alice() { return Find("Alice"); }
  engine::GameObject& Bob() { return Find("Bob"); }
  // Finds the element by the identity of its target, not by name. A target without an emoji
  // throws, which fails the test with a message instead of handing back an unusable reference.
  engine::GameObject& EmojiOf(const engine::GameObject& target) {
    for (const auto& active : Emojis().activeEmojis()) {
      if (active.targetHandler.get() == &target) return *active.emojiHandler;
    }
    throw std::runtime_error("no emoji for " + target.name());
  }
  std::string Sprite(const engine::GameObject& element) { return element.GetComponent<engine::Image>()->sprite(); }
  // Works on elements built from Element, which have a child "Count" with a Text; other objects
  // would give a null pointer here.
  std::string Count(const engine::GameObject& element) {
    return element.Find("Count")->GetComponent<engine::Text>()->text();
  }
};

TEST_F(OverlaysTest, AnEmojiFollowsItsTargetAboveItsScreenPoint) {
  Emojis().SetNewEmoji(EmojiType::Eating, Alice(), kEndless);
  RunFrames(2);
  engine::GameObject& emoji = EmojiOf(Alice());
  EXPECT_TRUE(emoji.activeInHierarchy());
  EXPECT_EQ(Sprite(emoji), "icons/eating");
  // The camera looks straight at Alice: the middle of the screen, 250 units up.
  const glm::vec2 at = emoji.GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_NEAR(at.x, 0, 0.05);
  EXPECT_NEAR(at.y, 250, 0.05);
}

TEST_F(OverlaysTest, ANewMoodReplacesTheEndlessOneAndExpiresWithItsDuration) {
  // Ten seconds show that the endless emoji survives; the later call then swaps its picture and
  // gives it a time limit.
  Emojis().SetNewEmoji(EmojiType::Eating, Alice(), kEndless);
  RunSeconds(10);
  engine::GameObject& eating = EmojiOf(Alice());
  Emojis().SetNewEmoji(EmojiType::Angry, Alice(), 5);
  ASSERT_EQ(Emojis().activeEmojis().size(), 1u);
  // The same element is kept for the same target, so a new mood neither adds a second emoji nor
  // goes through the pool.
  EXPECT_EQ(&EmojiOf(Alice()), &eating);
  EXPECT_EQ(Sprite(eating), "icons/angry");
  // The five seconds count from the second call: at 4.9 s the emoji is still there, at 5.1 s it is
  // gone.
  RunSeconds(4.9);
  EXPECT_EQ(Emojis().activeEmojis().size(), 1u);
  RunSeconds(0.2);
  EXPECT_TRUE(Emojis().activeEmojis().empty());
  EXPECT_FALSE(eating.activeSelf());
  // An expired emoji is hidden and put in the idle list, not destroyed.
  ASSERT_EQ(Emojis().idleEmojis().size(), 1u);
  EXPECT_EQ(Emojis().idleEmojis()[0].overlayHandler.get(), &eating);
}

TEST_F(OverlaysTest, ElementsComeBackFromThePool) {
  Emojis().SetNewEmoji(EmojiType::Eating, Alice(), kEndless);
  engine::GameObject* first = &EmojiOf(Alice());
  Emojis().UnsetEmoji(Alice());
  EXPECT_FALSE(first->activeSelf());
  Emojis().SetNewEmoji(EmojiType::Angry, Bob(), 5);
  // Bob gets the element Alice gave up, so the picture, the visibility and above all the
  // follower's target have to be set anew on reuse.
  EXPECT_EQ(&EmojiOf(Bob()), first);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(first->GetComponent<pizzeria::FollowController>()->target(), &Bob().transform());
  EXPECT_TRUE(Emojis().idleEmojis().empty());
  Emojis().UnsetEmoji(Alice());  // nothing to take away
  EXPECT_EQ(Emojis().activeEmojis().size(), 1u);
}

// A manager removes at most one expired emoji per frame, in list order, so Alice's goes first and
// Bob's one frame later.
TEST_F(OverlaysTest, TwoEmojisDueInOneFrameGoInTwoFrames) {
  Emojis().SetNewEmoji(EmojiType::Angry, Alice(), 1);
  Emojis().SetNewEmoji(EmojiType::Angry, Bob(), 1);
  RunSeconds(1.0);
  // Summed frame times may reach one second slightly late, so the test steps on until the first
  // removal. The limit of five frames turns an emoji that doesn't expire into a failed assertion,
  // not an endless loop.
  for (int frame = 0; frame < 5 && Emojis().activeEmojis().size() == 2; ++frame) RunFrames(1);
  ASSERT_EQ(Emojis().activeEmojis().size(), 1u);
  EXPECT_EQ(Emojis().activeEmojis()[0].targetHandler.get(), &Bob());
  RunFrames(1);
  EXPECT_TRUE(Emojis().activeEmojis().empty());
}

TEST_F(OverlaysTest, TwoBubbleKindsOnOneTarget) {
  // A bubble is identified by its target and its kind together, so these two calls make two
  // entries for Alice.
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 3, kEndless, OverlayType::Normal);
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 0, kEndless, OverlayType::NoMoreSeat);
  ASSERT_EQ(Bubbles().activeOverlays().size(), 2u);
  // These references name the elements themselves, not the list entries, so the order bubble can
  // still be checked after its entry has left the list.
  engine::GameObject& order = *Bubbles().activeOverlays()[0].overlayHandler;
  engine::GameObject& noSeat = *Bubbles().activeOverlays()[1].overlayHandler;
  EXPECT_NE(&order, &noSeat);
  EXPECT_EQ(order.name(), "Order");
  EXPECT_EQ(noSeat.name(), "NoSeat");
  EXPECT_EQ(Sprite(order), "icons/pizza");
  EXPECT_EQ(Count(order), "3");
  EXPECT_EQ(Sprite(noSeat), "");  // no picture and no count for the seat bubble
  // The seat bubble hangs higher than the 250 units measured for an emoji.
  EXPECT_EQ(noSeat.GetComponent<pizzeria::FollowController>()->offset(), 310);

  // A refresh of one kind keeps its element.
  Bubbles().SetNewOverlay(ObjectType::PizzaBox, Alice(), 2, kEndless, OverlayType::Normal);
  EXPECT_EQ(Bubbles().activeOverlays().size(), 2u);
  EXPECT_EQ(Sprite(order), "icons/box");
  Bubbles().UpdateCount(Alice(), 1);
  EXPECT_EQ(Count(order), "1");
  EXPECT_EQ(Sprite(order), "icons/box");
  // UpdateCount goes by target alone, so the seat bubble's text changes along with the order's,
  // while the pictures stay.
  EXPECT_EQ(Count(noSeat), "1");

  // UnsetOverlay takes away one bubble per call, not everything the target has; the seat bubble
  // would need a second call.
  Bubbles().UnsetOverlay(Alice());  // the first in list order
  ASSERT_EQ(Bubbles().activeOverlays().size(), 1u);
  EXPECT_EQ(Bubbles().activeOverlays()[0].overlayType, OverlayType::NoMoreSeat);
  EXPECT_FALSE(order.activeSelf());
  EXPECT_TRUE(noSeat.activeSelf());
}

TEST_F(OverlaysTest, BubblesArePooledByKind) {
  // Leaves one order element in the pool, so the next request has something of the wrong kind to
  // pick up.
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 3, kEndless, OverlayType::Normal);
  engine::GameObject* order = Bubbles().activeOverlays()[0].overlayHandler.get();
  Bubbles().UnsetOverlay(Alice());
  Bubbles().SetNewOverlay(ObjectType::Pizza, Bob(), 0, kEndless, OverlayType::NoMoreSeat);
  // A seat bubble must not reuse an order element, since the two come from different templates.
  EXPECT_NE(Bubbles().activeOverlays()[0].overlayHandler.get(), order);
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 4, kEndless, OverlayType::Normal);
  // The entry is at index 1 because new bubbles join the end of the list, behind Bob's. The pooled
  // order element is used again, which empties the pool.
  EXPECT_EQ(Bubbles().activeOverlays()[1].overlayHandler.get(), order);
  EXPECT_TRUE(Bubbles().idleOverlays().empty());
}

TEST_F(OverlaysTest, CallsOnATargetWithoutBubblesChangeNothing) {
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 3, kEndless, OverlayType::Normal);
  // Alice's bubble is the only one in the list, so a lookup that ignored the target would change
  // her count to 9 or remove it.
  Bubbles().UpdateCount(Bob(), 9);
  Bubbles().UnsetOverlay(Bob());
  ASSERT_EQ(Bubbles().activeOverlays().size(), 1u);
  EXPECT_EQ(Count(*Bubbles().activeOverlays()[0].overlayHandler), "3");
}

TEST_F(OverlaysTest, TwoBubblesDueInOneFrameGoInTwoFrames) {
  // Both bubbles share one target and one duration, so the removals can be told apart only by
  // kind. The order bubble, added first, goes first.
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 3, 2, OverlayType::Normal);
  Bubbles().SetNewOverlay(ObjectType::Pizza, Alice(), 0, 2, OverlayType::NoMoreSeat);
  RunSeconds(2.0);
  for (int frame = 0; frame < 5 && Bubbles().activeOverlays().size() == 2; ++frame) RunFrames(1);
  ASSERT_EQ(Bubbles().activeOverlays().size(), 1u);
  EXPECT_EQ(Bubbles().activeOverlays()[0].overlayType, OverlayType::NoMoreSeat);
  RunFrames(1);
  EXPECT_TRUE(Bubbles().activeOverlays().empty());
  // Both elements end up in the pool, so neither is lost when two fall due together.
  EXPECT_EQ(Bubbles().idleOverlays().size(), 2u);
}

}  // namespace
