// Linked tweens: a tween bound to an object is dropped once the object dies, wherever it plays.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::Tweens;

namespace TweenTest {

using LinkTest = TweenFixture;

// Both objects die halfway through their tweens. The link makes the first tween end with its
// object, while a target is a key for lookups and leaves the second running to its end value.
TEST_F(LinkTest, ALinkedTweenIsDroppedWhenItsObjectDiesButATargetAloneIsNot) {
    auto linked = Engine::Object::CreateDetached("linked");
    auto targeted = Engine::Object::CreateDetached("targeted");
    Prop a, b;
    Recorder r;
    Tween ta = a.To(1, 1).SetLink(linked.get()).OnKill(r.Note("a killed")).OnComplete(r.Note("a complete"));
    Tween tb = b.To(1, 1).SetTarget(targeted.get()).OnComplete(r.Note("b complete"));
    Step(1, 0.5f);
    // The count is taken after the first half second, so an equal count later proves that no write
    // followed the object's death.
    const int writes = a.writes;
    linked.reset();
    targeted.reset();
    Step(1, 0.5f);
    EXPECT_FALSE(ta.IsActive());
    EXPECT_EQ(a.writes, writes);
    EXPECT_EQ(b.value, 1.0f);
    EXPECT_FALSE(tb.IsActive());
    EXPECT_EQ(r.events, (std::vector<std::string>{"a killed", "b complete"}));
}

// A value that lives exactly as long as its object, written through a plain pointer the way component
// tweens write their fields: a write after the object dies is a write to freed memory.
struct LinkedValue {
    std::unique_ptr<Engine::Object> object = Engine::Object::CreateDetached("linked");
    std::unique_ptr<float> value = std::make_unique<float>(0.0f);
    int writes = 0;
    Tween To(float end, float duration) {
        // The closures hold the bare pointer and not the owner, so they do nothing to keep the
        // float alive after Die.
        float* raw = value.get();
        return Tweens::To([raw] { return *raw; },
                          [this, raw](float v) {
                              ++writes;
                              *raw = v;
                          },
                          end, duration);
    }
    // Frees the float together with the object, so a write after this would go to freed memory and
    // not just be one too many.
    void Die() {
        object.reset();
        value.reset();
    }
};

TEST_F(LinkTest, ALinkedTweenIsDroppedBeforeItsNextUpdateWhereverItPlays) {
    struct Case {
        const char* name;
        int depth;            // 0: a root tween, 1: inside a sequence, 2: inside a nested sequence
        bool linkAfterInsert; // the link is set once the tween is in its sequence
        bool paused;
    };
    const Case cases[] = {
        {"root", 0, false, false},
        {"paused root", 0, false, true},
        {"in a sequence", 1, false, false},
        {"linked inside its sequence", 1, true, false},
        {"in a paused sequence", 1, false, true},
        {"in a nested sequence", 2, false, false},
        {"linked inside a nested sequence", 2, true, false},
    };
    for (const Case& c : cases) {
        // The fixture clears the pool around the whole test, not between rows, and the count at
        // the end of each row must start from zero.
        Tweens::Clear();
        LinkedValue v;
        Recorder r;
        Tween t = v.To(1, 1).SetEase(Ease::Linear).OnKill(r.Note("tween killed"));
        if (!c.linkAfterInsert) {
            t.SetLink(v.object.get());
        }
        Engine::TweenHandle root = t;
        // Stays an empty handle for a root tween. An empty handle is inactive, so the check on it
        // below holds for those rows too.
        Engine::TweenHandle inner;
        if (c.depth >= 1) {
            Engine::Sequence s = Tweens::NewSequence().AppendInterval(0.1f).Append(t);
            inner = s;
            root = s;
            if (c.depth == 2) {
                // The note goes on the outermost sequence at either depth, so one "root killed" is
                // expected whenever there is a sequence.
                root = Tweens::NewSequence().Append(s).OnKill(r.Note("root killed"));
            } else {
                s.OnKill(r.Note("root killed"));
            }
        }
        if (c.linkAfterInsert) {
            t.SetLink(v.object.get());
        }
        // Two steps make 0.5 seconds: past the 0.1 second interval and 0.4 into the tween, or
        // halfway for a root tween.
        Step(2, 0.25f);
        // Without a write before the death, the equal counts below would prove nothing.
        ASSERT_GT(v.writes, 0) << c.name;
        if (c.paused) {
            Engine::TweenHandle(root).Pause();
        }
        const int writes = v.writes;
        v.Die();
        // A paused tween has to go in this update as well, although its time does not move on.
        Step(1, 0.25f);
        EXPECT_EQ(v.writes, writes) << c.name;
        EXPECT_FALSE(t.IsActive()) << c.name;
        EXPECT_FALSE(root.IsActive()) << c.name;
        EXPECT_FALSE(inner.IsActive()) << c.name;
        // The kill callback must come exactly once, even where the tween goes down together with
        // the sequences around it.
        EXPECT_EQ(r.Count("tween killed"), 1) << c.name;
        EXPECT_EQ(r.Count("root killed"), c.depth > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(Tweens::ActiveCount(), 0) << c.name;
    }
}

TEST_F(LinkTest, ASequenceWhoseTweensLiveGoesOn) {
    LinkedValue v;
    Prop other;
    Engine::Sequence s =
        Tweens::NewSequence().Append(v.To(1, 1).SetLink(v.object.get())).Append(other.To(1, 1));
    // 3.75 seconds are more than the two tweens of one second need. The linked object lives
    // throughout, so the link must not cut the sequence short.
    Step(15, 0.25f);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(*v.value, 1.0f);
    EXPECT_EQ(other.value, 1.0f);
}

TEST_F(LinkTest, ATargetMatchesThroughAnyHandleToTheSameObject) {
    auto object = Engine::Object::CreateDetached("o");
    // The tween is given a raw pointer and looked up through a Ref, so the match has to rest on
    // the object and not on the kind of handle.
    const Engine::Ref<Engine::Object> ref(object.get());
    Prop p;
    p.To(1, 1).SetTarget(object.get());
    EXPECT_TRUE(Tweens::IsTweening(ref));
    EXPECT_EQ(Tweens::Kill(ref), 1);
}

} // namespace TweenTest
