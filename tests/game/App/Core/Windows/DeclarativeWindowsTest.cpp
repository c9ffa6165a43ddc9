// Declarative windows: the proxy fills marked fields with views made from their templates and registered
// by key; duplicates and missing templates follow the failure table; the safe open and close functions.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/Core/Canvases/External/CanvasBase.h"
#include "App/Core/Investment/WindowService/FastWindow.h"
#include "App/Core/Investment/WindowService/ProxyWindowFeaturesController.h"
#include "App/Core/Windows/Custom/WindowsExtensions.h"
#include "HeadlessApp.h"
#include "Korvex/Scripts/IControlEntity.h"
#include "PopupCanvasScene.h"
#include "Tessel/Runtime/ApplicationContext.h"
#include "engine/assets/ContentCatalogue.h"
#include "engine/core/World.h"
#include "engine/reflect/Type.h"
#include "libs/windows/Runtime/Components/SimpleWindowGraphics.h"
#include "libs/windows/Runtime/IWindowsManager.h"
#include "libs/windows/Runtime/StackManagement/StackRecords.h"

namespace Tests::Proxy {

using View = App::Core::Windows::Runtime::Components::SimpleWindowGraphics;

// A feature controller with two windows under one key, one whose template is missing, and a plain field.
class WindowedController final : public Engine::Component, public Korvex::IControlEntity {
public:
    // The three start steps count their calls, which shows that the proxy passes them on to the
    // controller.
    Korvex::OperationStatus PreInit() override {
        preInits++;
        return Korvex::OperationStatus::Success();
    }
    Korvex::OperationStatus Initing() override {
        // Recorded here because only at this moment can one tell whether the proxy filled the
        // field before it called the controller.
        initingSawWindow = static_cast<bool>(m_Window);
        // A controller whose window is missing stays off instead of touching it.
        if (!m_Missing) {
            // The error also marks the moment in the log: the test expects it after the messages
            // about the failed load, so the windows must have been dealt with first.
            Engine::Debug::LogError(
                "[WindowedController] window UI/Missing/Window is missing; the feature stays off");
        }
        initings++;
        return Korvex::OperationStatus::Success();
    }
    Korvex::OperationStatus PostInit() override {
        postInits++;
        return Korvex::OperationStatus(true, false, false);
    }

    Engine::Ref<View> m_Window;
    // Shares its key with m_Window and is declared later, so it stays empty; the view is not
    // shared between the two.
    Engine::Ref<View> m_SameKey;
    Engine::Ref<View> m_Missing;
    // Registered without a FastWindow mark, so the proxy has to leave it alone.
    Engine::Ref<View> m_Plain;
    int preInits = 0, initings = 0, postInits = 0;
    bool initingSawWindow = false;
};

} // namespace Tests::Proxy

using App::Core::Investment::WindowService::FastWindow;
using Tests::Proxy::WindowedController;

// The mark on a field carries the window's key. The test expects the keys in the order of these
// lines, which also decides which of two equal keys wins, so moving a line changes the outcome.
// The quoted type name is the one the scene text and the duplicate error use.
DIGSITE_TYPE(Tests::Proxy::WindowedController, "Tests.Proxy.WindowedController")
    .Module("Tests")
    .Implements<Korvex::IControlEntity>()
    .Field("m_Window", &WindowedController::m_Window, FastWindow("UI/Test/Window"))
    .Field("m_SameKey", &WindowedController::m_SameKey, FastWindow("UI/Test/Window"))
    .Field("m_Missing", &WindowedController::m_Missing, FastWindow("UI/Missing/Window"))
    .Field("m_Plain", &WindowedController::m_Plain);

namespace {

namespace W = App::Core::Windows::Runtime;
using App::Core::Investment::WindowService::ProxyWindowFeaturesController;
using App::Core::Windows::Custom::WindowsExtensions;

// Builds one window template, a popup canvas scene with the controller in it, and a window
// context. The catalogue is a single shared instance, so it is emptied both before and after a
// test.
class DeclarativeWindowsTest : public ::testing::Test {
protected:
    DeclarativeWindowsTest() {
        app.AddContent("Templates/UI/TestWindow.json",
                       R"({"name":"TestWindow","components":[{"type":"Engine.UI.RectTransform"},
              {"type":"Engine.UI.CanvasGroup"},{"type":"App.Core.Windows.Runtime.Components.SimpleWindowGraphics"}]})");
        Engine::Assets::ContentCatalogue::Instance().Reset();
        // Binds the key to the template's path. UI/Missing/Window is deliberately left out of the
        // catalogue, which is what makes its load fail.
        Engine::Assets::ContentCatalogue::Instance().Add("UI/Test/Window", "Templates/UI/TestWindow.json",
                                                         Engine::Assets::AssetKind::Template);
        // The text begins with a comma because it continues the helper's own list of objects.
        Testing::LoadPopupCanvasScene(app, R"(,
          {"name":"Feature","components":[{"type":"Tests.Proxy.WindowedController"}]})");
        context = Testing::StartWindowContext(app);
        // A plain pointer to a bean of the context, so it may not be used after the context has
        // been released.
        manager = context->GetBean<W::IWindowsManager>();
        feature = app.Find("Feature")->GetComponent<WindowedController>();
        // Drops the messages of the set-up, so that tests can compare the complete list of errors.
        app.log().Clear();
    }
    ~DeclarativeWindowsTest() override {
        // The context is held in two places, as the current one and in `context`, and both are let
        // go here. A destructor's body runs before the members are destroyed, so the app still
        // exists at this point.
        Tessel::ApplicationContext::ResetCurrent();
        context.reset();
        Engine::Assets::ContentCatalogue::Instance().Reset();
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> out;
        for (const auto& m : app.log().Messages()) {
            if (m.type == Engine::LogType::Error) {
                out.push_back(m.message);
            }
        }
        return out;
    }

    Testing::HeadlessApp app;
    std::shared_ptr<Tessel::ApplicationContext> context;
    W::IWindowsManager* manager = nullptr;
    WindowedController* feature = nullptr;
};

// Follows one proxy through its three steps. PreInit gathers the keys and reports duplicates,
// Initing makes and registers the views and then runs the controller, and PostInit is passed on.
TEST_F(DeclarativeWindowsTest, TheProxyCreatesAndRegistersEachDeclaredWindowBeforeTheControllerRuns) {
    ASSERT_NE(manager, nullptr);
    ProxyWindowFeaturesController proxy;
    proxy.SetEntity(feature);
    EXPECT_EQ(proxy.GetEntity(), feature);
    // The entity's name is the last part of the type name, while the duplicate error below prints
    // the full one.
    EXPECT_EQ(proxy.GetEntityName(), "WindowedController");
    EXPECT_TRUE(proxy.PreInit().IsSuccess);
    EXPECT_EQ(feature->preInits, 1);
    // The repeated key is listed once. A key without a template is still listed, as the missing
    // asset is found out only when the window is made.
    EXPECT_EQ(proxy.Keys(), (std::vector<std::string>{"UI/Test/Window", "UI/Missing/Window"}));
    EXPECT_EQ(Errors(), (std::vector<std::string>{"u've already declared window with key: UI/Test/Window in "
                                                  "class Tests.Proxy.WindowedController"}));
    EXPECT_FALSE(feature->m_Window) << "windows are made in Initing, not before";
    app.log().Clear();

    EXPECT_TRUE(proxy.Initing().IsSuccess);
    EXPECT_EQ(feature->initings, 1);
    EXPECT_TRUE(feature->initingSawWindow);
    ASSERT_TRUE(feature->m_Window);
    // The view hangs under the popup canvas's safe area, not directly under the canvas.
    EXPECT_EQ(feature->m_Window->gameObject().parent(), app.Find("PopupCanvas/SafeArea"));
    EXPECT_FALSE(feature->m_Window->gameObject().activeSelf()) << "hidden until opened";
    EXPECT_FALSE(feature->m_SameKey);
    EXPECT_FALSE(feature->m_Missing);
    EXPECT_FALSE(feature->m_Plain);
    EXPECT_TRUE(manager->HasWindow("UI/Test/Window"));
    EXPECT_FALSE(manager->HasWindow("UI/Missing/Window"));
    // The order matters: first the loader's refusal, then the advice about the key, and last the
    // controller's own line, which proves that it ran after both.
    EXPECT_EQ(Errors(),
              (std::vector<std::string>{
                  "[ResourceManager] asset with id: UI/Missing/Window is not loaded. And cannot be loaded.",
                  "please add UI/Missing/Window to addressables",
                  "[WindowedController] window UI/Missing/Window is missing; the feature stays off"}));
    app.log().Clear();
    // SafeOpen accepts this call, since manager and name are both present. The refusal and its
    // message come from the manager.
    EXPECT_FALSE(WindowsExtensions::SafeOpen(manager, "UI/Missing/Window"));
    EXPECT_EQ(Errors(), (std::vector<std::string>{
                            "[Window Manager]: Window with key UI/Missing/Window is not registered yet!"}));
    EXPECT_TRUE(WindowsExtensions::SafeOpen(manager, "UI/Test/Window"));
    // Gives the opening time to finish before the view's state is read.
    app.Seconds(0.5);
    EXPECT_TRUE(feature->m_Window->gameObject().activeSelf());
    EXPECT_EQ(proxy.PostInit().IsSuccess, true);
    EXPECT_EQ(feature->postInits, 1);
}

// Two proxies are run over the same controller, as when a scene starts again while the manager
// still knows the key. The new view must take over both the field and the registration.
TEST_F(DeclarativeWindowsTest, ASecondSceneStartReplacesTheOldRegistration) {
    ProxyWindowFeaturesController first;
    first.SetEntity(feature);
    (void)first.PreInit();
    (void)first.Initing();
    // Keeps hold of the first view, because the second Initing overwrites m_Window.
    Engine::Ref<Tests::Proxy::View> old = feature->m_Window;
    ProxyWindowFeaturesController second;
    second.SetEntity(feature);
    (void)second.PreInit();
    (void)second.Initing();
    ASSERT_TRUE(feature->m_Window);
    EXPECT_NE(feature->m_Window.Get(), old.Get());
    EXPECT_TRUE(manager->HasWindow("UI/Test/Window"));
    EXPECT_TRUE(manager->Open("UI/Test/Window"));
    app.Seconds(0.5);
    // Opening the key shows the new view and leaves the old one hidden. HasWindow could not show
    // this, as it is true for either registration.
    EXPECT_TRUE(feature->m_Window->gameObject().activeSelf());
    EXPECT_FALSE(old->gameObject().activeSelf()) << "the old view is no longer the registered one";
}

TEST_F(DeclarativeWindowsTest, AProxyWhoseControllerIsGoneDoesNothing) {
    ProxyWindowFeaturesController proxy;
    proxy.SetEntity(feature);
    // Destroys the controller's whole object, after which the fixture's `feature` pointer dangles
    // and must not be used. The proxy has to notice the loss by itself.
    Engine::DestroyImmediate(&feature->gameObject());
    EXPECT_EQ(proxy.GetEntity(), nullptr);
    // With no controller the three steps still report success, so a vanished feature does not
    // count as a failed start.
    EXPECT_TRUE(proxy.PreInit().IsSuccess);
    EXPECT_TRUE(proxy.Initing().IsSuccess);
    EXPECT_TRUE(proxy.PostInit().IsSuccess);
}

// A manager that must never be asked.
class UntouchedManager final : public W::IWindowsManager {
public:
    bool Open(const std::string&) override { return Touched(); }
    bool AddHiddenWindow(const std::string&) override { return Touched(); }
    bool Close(const std::string&) override { return Touched(); }
    bool PopWindow() override { return Touched(); }
    using W::IWindowsManager::UnsubscribeAllInContext;
    // The using-declaration above keeps the base's other overloads visible, which this override
    // would otherwise hide.
    int32_t UnsubscribeAllInContext(std::type_index) override { return Touched(); }
    std::shared_ptr<W::IWindowBuilder> Declare(const std::string&) override {
        Touched();
        return nullptr;
    }
    W::StackManagement::IWindowStackEventsProducer& StackEvents() override { return *events; }
    int32_t WindowsInStackCount() const override { return 0; }
    W::StackManagement::WindowPeekInfo Peek() const override { return {}; }
    bool HasWindow(const std::string&) const override { return false; }
    bool CloseAll() override { return Touched(); }
    bool Unregister(const std::string&) override { return Touched(); }
    W::StackManagement::IWindowStackEventsProducer* events = nullptr;

private:
    // Returns true on purpose: if a wrapper did ask the manager and passed the answer on, the
    // caller's EXPECT_FALSE would fail as well.
    static bool Touched() {
        ADD_FAILURE() << "the manager was asked";
        return true;
    }
};

TEST(WindowsExtensionsTest, SafeCallsCheckTheManagerFirstThenTheName) {
    Testing::HeadlessApp app;
    struct Case {
        bool manager;
        std::string name;
        const char* error;
    };
    // The first row breaks both rules at once, and the message about the manager is the one
    // expected, which fixes the order of the checks.
    const Case cases[] = {{false, "", "[WindowsExtensions] Windows manager is null"},
                          {false, "UI/Test/Window", "[WindowsExtensions] Windows manager is null"},
                          {true, "", "[WindowsExtensions] Window name is null or empty"}};
    UntouchedManager untouched;
    for (const Case& c : cases) {
        // Opening and closing share the checks and the messages, so each row is run through both.
        for (bool open : {true, false}) {
            app.log().Clear();
            // With a manager, the empty name must be refused before the manager is asked.
            W::IWindowsManager* given = c.manager ? &untouched : nullptr;
            EXPECT_FALSE(open ? WindowsExtensions::SafeOpen(given, c.name)
                              : WindowsExtensions::SafeClose(given, c.name));
            // Exactly one message may be logged. The assertion also guards the index on the next
            // line, since it ends the test when the log is empty.
            ASSERT_EQ(app.log().Messages().size(), 1u);
            EXPECT_EQ(app.log().Messages()[0].message, c.error);
        }
    }
}

TEST(WindowsExtensionsTest, OpenedAndClosedReadTheStackCount) {
    using W::StackManagement::StackOperationInfo;
    struct Case {
        StackOperationInfo op;
        bool opened, closed;
    };
    // A row is the operation, the key and the count afterwards. Opened needs a push that leaves
    // exactly one window, so a pop down to 1 does not count. Closed looks at the count alone: 0 or
    // less is closed, even after a push or with -1.
    const Case cases[] = {{{"Push", "A", 1}, true, false},          {{"Push", "B", 2}, false, false},
                          {{"Pop", std::nullopt, 0}, false, true},  {{"Pop", "A", 1}, false, false},
                          {{"Pop", std::nullopt, -1}, false, true}, {{"Push", "A", 0}, false, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(WindowsExtensions::IsOpened(c.op), c.opened)
            << c.op.StackOperationName() << c.op.StackCount();
        EXPECT_EQ(WindowsExtensions::IsClosed(c.op), c.closed)
            << c.op.StackOperationName() << c.op.StackCount();
    }
}

} // namespace
