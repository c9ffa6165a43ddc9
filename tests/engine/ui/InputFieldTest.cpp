// The one-line text field: typing, its cleaning and limits, focus, and the "type"/"clear-text" commands.
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace {

using Engine::Input;
namespace KeyCode = Engine::KeyCode;
using Engine::UI::InputField;
using Engine::UI::Text;

// Both texts have m_RaycastTarget off, so a click in the middle of Code meets the image on Code
// itself and not a label lying over it. Code and Other are 80 high and their positions 300 apart
// vertically, so a click on one does not land on the other. The field finds its two texts through
// references written as path, colon, type.
constexpr const char* kForm = R"({"objects":[
  {"name":"Canvas","components":[{"type":"Engine.UI.RectTransform"},{"type":"Engine.UI.Canvas"}],
   "children":[
    {"name":"Code","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":0,"y":100},"m_SizeDelta":{"x":400,"y":80}}},
        {"type":"Engine.UI.Image"},
        {"type":"Engine.UI.InputField","fields":{"m_TextComponent":"Canvas/Code/Text:Engine.UI.Text",
            "m_Placeholder":"Canvas/Code/Placeholder:Engine.UI.Text"}}],
     "children":[
        {"name":"Text","components":[{"type":"Engine.UI.RectTransform"},
            {"type":"Engine.UI.Text","fields":{"m_RaycastTarget":false}}]},
        {"name":"Placeholder","components":[{"type":"Engine.UI.RectTransform"},
            {"type":"Engine.UI.Text","fields":{"m_Text":"Code...","m_RaycastTarget":false}}]}]},
    {"name":"Other","components":[
        {"type":"Engine.UI.RectTransform","fields":{"m_AnchoredPosition":{"x":0,"y":-200},"m_SizeDelta":{"x":200,"y":80}}},
        {"type":"Engine.UI.Image"},{"type":"Engine.UI.Button"}]}]}]})";

class InputFieldTest : public ::testing::Test {
protected:
    InputFieldTest() {
        app.LoadScene("Form", kForm);
        app.Frames(1);
        field = app.Find("Canvas/Code")->GetComponent<InputField>();
        // Keeps the whole text after each change, so the tests can check how many changes were
        // raised as well as where they led.
        field->onValueChanged().AddListener([this](const std::string& t) { changes.push_back(t); });
    }
    Text* Shown() const { return app.Find("Canvas/Code/Text")->GetComponent<Text>(); }
    bool PlaceholderShown() const {
        return app.Find("Canvas/Code/Placeholder")->GetComponent<Text>()->enabled();
    }

    Testing::HeadlessApp app;
    // Borrowed from the scene that app holds. The tests hide this object but do not destroy it, so
    // one lookup is enough.
    InputField* field = nullptr;
    std::vector<std::string> changes;
};

TEST_F(InputFieldTest, ScriptedTypingIsOneChangePerCharacterAndClearEmptiesIt) {
    EXPECT_TRUE(PlaceholderShown());
    // The quotes keep the space inside one argument. Command returns an empty string on success
    // and the error text otherwise.
    EXPECT_EQ(app.Command("type Canvas/Code \"é <b>x\""), "");
    EXPECT_TRUE(field->isFocused());
    // Six characters give six changes, although the text is seven bytes long: "é" takes two bytes
    // and arrives whole.
    EXPECT_EQ(changes, (std::vector<std::string>{"é", "é ", "é <", "é <b", "é <b>", "é <b>x"}));
    // Shown as typed, never as markup.
    EXPECT_EQ(Shown()->text(), "é <b>x");
    EXPECT_FALSE(Shown()->supportRichText());
    EXPECT_FALSE(PlaceholderShown());
    EXPECT_EQ(app.Command("expect-text Canvas/Code \"é <b>x\""), "");
    EXPECT_EQ(app.Command("clear-text Canvas/Code"), "");
    EXPECT_EQ(changes.back(), "");
    // Six changes from typing and one from clearing.
    EXPECT_EQ(changes.size(), 7u);
    EXPECT_TRUE(PlaceholderShown());
    // Clearing an empty field changes nothing.
    EXPECT_EQ(app.Command("clear-text Canvas/Code"), "");
    EXPECT_EQ(changes.size(), 7u);
}

TEST_F(InputFieldTest, HostileTextIsCleanedAndCut) {
    struct Case {
        std::string typed;
        // 0 sets no limit of the field's own; kMaxCharacters still holds, as the 10000 letters cut
        // to that length show.
        int limit;
        std::string kept;
    };
    // The first literal is split after \x7f because a hex escape would swallow the "c" that
    // follows. Its length is passed since it holds a zero byte: ten characters are written out,
    // and the eleventh is the literal's own terminating zero, so the cleaning must drop two zeros.
    const Case cases[] = {
        {std::string("a\x01\tb\r\n\x7f"
                     "c\x00"
                     "d",
                     11),
         0, "abcd"},
        // C1 controls (U+0085, U+009F) go; U+00A0 is printable.
        {"x\xc2\x85\xc2\x9f\xc2\xa0y", 0, "x\xc2\xa0y"},
        // Stray continuation bytes, an overlong '/', a surrogate half, a sequence cut short, beyond U+10FFFF.
        {"a\x80\xbf"
         "b\xc0\xaf"
         "c\xed\xa0\x80"
         "d\xe2\x82"
         "e\xf4\x90\x80\x80"
         "f",
         0, "abcdef"},
        {"\xf0\x9f\x98\x80\xe2\x82\xac", 0, "\xf0\x9f\x98\x80\xe2\x82\xac"},
        // The limit counts characters, not bytes.
        {"\xe2\x82\xac\xe2\x82\xac\xe2\x82\xac", 2, "\xe2\x82\xac\xe2\x82\xac"},
        {std::string(10000, 'z'), 0, std::string(InputField::kMaxCharacters, 'z')},
        {std::string(10000, 'z'), 5, "zzzzz"},
    };
    // The old text goes before the new limit comes, and the changes are cleared after both, so
    // only what Type does is counted.
    for (const Case& c : cases) {
        field->SetText("");
        field->SetCharacterLimit(c.limit);
        changes.clear();
        field->Type(c.typed);
        EXPECT_EQ(field->text(), c.kept) << c.typed.size() << " bytes";
        // Characters that are dropped or over the limit raise no change. Three euro signs with a
        // limit of 2 are nine bytes typed, two characters kept and two changes.
        EXPECT_EQ(changes.size(), static_cast<size_t>(field->characterCount()));
        // Setting the text cleans it the same way, in one change.
        field->SetText("");
        changes.clear();
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        EXPECT_EQ(changes.size(), c.kept.empty() ? 0u : 1u);
    }
    // A smaller limit cuts what is there, as a change.
    field->SetCharacterLimit(0);
    // The last case left a limit of 5, which would have cut this to "abcde" had it not been reset
    // first.
    field->SetText("abcdef");
    changes.clear();
    field->SetCharacterLimit(3);
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(changes, std::vector<std::string>{"abc"});
}

TEST_F(InputFieldTest, KeyboardReachesOnlyTheFocusedFieldAndBackspaceStepsOverWholeCharacters) {
    // Fed text is handed out during the next frame. It is dropped here rather than saved up: after
    // the click below the field holds no "ab".
    Input::FeedText("ab");
    app.Frames(1);
    EXPECT_EQ(field->text(), "") << "typing before a tap goes nowhere";

    EXPECT_EQ(app.Command("click Canvas/Code"), "");
    Input::FeedText("k\xe2\x82\xac");
    app.Frames(1);
    EXPECT_EQ(field->text(), "k\xe2\x82\xac");
    // Press and release are fed in separate frames. The one press takes away all three bytes of
    // the euro sign and is reported as a single change.
    Input::FeedKey(KeyCode::Backspace, true);
    app.Frames(1);
    Input::FeedKey(KeyCode::Backspace, false);
    app.Frames(1);
    EXPECT_EQ(field->text(), "k");
    EXPECT_EQ(changes, (std::vector<std::string>{"k", "k\xe2\x82\xac", "k"}));

    // Return ends the entry; so does a press elsewhere.
    Input::FeedKey(KeyCode::Return, true);
    app.Frames(1);
    Input::FeedKey(KeyCode::Return, false);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(app.Command("click Canvas/Code"), "");
    EXPECT_TRUE(field->isFocused());
    EXPECT_EQ(app.Command("click Canvas/Other"), "");
    EXPECT_FALSE(field->isFocused());
    Input::FeedText("zz");
    app.Frames(1);
    EXPECT_EQ(field->text(), "k");

    // A hidden field loses the focus and can't be typed into.
    EXPECT_EQ(app.Command("click Canvas/Code"), "");
    app.Find("Canvas/Code")->SetActive(false);
    // The focus is gone at once, with no frame run in between.
    EXPECT_FALSE(field->isFocused());
    EXPECT_NE(app.Command("type Canvas/Code x").find("'Canvas/Code' is inactive"), std::string::npos);
    EXPECT_NE(app.Command("type Canvas/Other x").find("'Canvas/Other' is no input field"), std::string::npos);
    EXPECT_NE(app.Command("type Canvas/Other").find("usage: type PATH TEXT"), std::string::npos);
    // Switched off before the object is shown again, so that the next refusal is about
    // interactability and no longer about the inactive object.
    field->SetInteractable(false);
    app.Find("Canvas/Code")->SetActive(true);
    EXPECT_NE(app.Command("type Canvas/Code x").find("is not interactable"), std::string::npos);
    // None of the refused commands has touched the text.
    EXPECT_EQ(field->text(), "k");
}

} // namespace
