// The real program in a real window on a virtual X display: it opens its window, a scripted click on the
// start button reaches the core scene, and a screenshot captures what the window shows.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <set>
#include <sstream>

#include "FlowSupport.h"
#include "TempDir.h"
#include "engine/core/Files.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace {

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

TEST(WindowTest, TheWindowOpensAClickReachesTheCoreSceneAndTheScreenshotShowsIt) {
    if (!HaveXvfb()) {
        const char* ci = std::getenv("CI");
        ASSERT_FALSE(ci && *ci && std::string(ci) != "false") << "scripts/setup installs xvfb for CI";
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    Testing::TempDir dir;
    const std::string shotMeta = dir.File("meta.png"), shotCore = dir.File("core.png");
    // A player past the first tutorial steps and the first dig: a fresh game darkens the first view of the
    // core scene around the joystick and puts the dig arrow in its middle.
    dir.Write("data/Data/DataQuit.json",
              R"({"ObjectRepositories":[)"
              R"({"m_ObjectType":"TutorialSave","m_Object":"{\"completed\":[1,2,10],\"Completed\":[1,2,10]}"},)"
              R"({"m_ObjectType":"StartDigArrowSave","m_Object":"{\"m_IsFirstDigging\":true}"}]})");
    dir.Write("window.txt", std::string("wait-scene MetaScene 30\n") + Acceptance::kCloseOffers +
                            "screenshot " + shotMeta + "\n"
                            "click MetaCanvas/StartButton\n"
                            "wait-scene CoreScene 30\n"
                            "wait-log \"postInit stage: Core init stage\" 10\n" +
                            std::string(Acceptance::kAnswerRating) +
                            "frames 5\n"
                            "screenshot " + shotCore + "\n");
    const std::string log = dir.File("out.txt");
    // The program's own exit status is written by a wrapper inside the display: xvfb-run's status also
    // covers removing its temporary folder after the server stops, which can fail on a busy machine
    // after the program has ended well. Its folder is kept inside ours.
    dir.Write("run.sh", std::string("\"") + DIGSITE_BINARY + "\" --data-dir \"" + dir.File("data") + "\" --script \"" +
                            dir.File("window.txt") + "\"\necho $? >\"" + dir.File("status.txt") + "\"\n");
    dir.Write("tmp/.keep", "");
    std::ostringstream command;
    // The test environment picks the offscreen driver; the program must find the X display itself.
    command << "env -u SDL_VIDEODRIVER TMPDIR=" << dir.File("tmp") << " xvfb-run -a -s '-screen 0 1280x800x24' sh "
            << dir.File("run.sh") << " >" << log << " 2>&1";
    const int status = std::system(command.str().c_str());
    const std::string output = Engine::Files::ReadText(log).value_or("");
    ASSERT_TRUE(WIFEXITED(status)) << output;
    ASSERT_EQ(Engine::Files::ReadText(dir.File("status.txt")).value_or("none"), "0\n") << output;
    const bool onlyCleanup = output.find("problem while cleaning up temporary directory") != std::string::npos;
    ASSERT_TRUE(WEXITSTATUS(status) == 0 || onlyCleanup) << output;
    EXPECT_NE(output.find("Window open: 1280x720 (x11)"), std::string::npos) << output;
    EXPECT_EQ(output.find("running headless"), std::string::npos) << output;

    std::set<std::string> pictures;
    uint32_t centreOfCore = 0;
    for (const std::string& file : {shotMeta, shotCore}) {
        int w = 0, h = 0, channels = 0;
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
        ASSERT_NE(data, nullptr) << file;
        EXPECT_EQ(w, 1280);
        EXPECT_EQ(h, 720);
        std::set<uint32_t> colours;
        for (int i = 0; i < w * h; i += 97) {
            colours.insert(static_cast<uint32_t>(data[i * 4]) << 16 | static_cast<uint32_t>(data[i * 4 + 1]) << 8 |
                           data[i * 4 + 2]);
        }
        if (file == shotMeta) {
            EXPECT_GT(colours.size(), 1u) << file << " shows no start screen";
        }
        const size_t centre = (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        centreOfCore = static_cast<uint32_t>(data[centre]) << 16 | static_cast<uint32_t>(data[centre + 1]) << 8 |
                       data[centre + 2];
        pictures.insert(std::string(reinterpret_cast<char*>(data), static_cast<size_t>(w * h * 4)));
        stbi_image_free(data);
    }
    EXPECT_EQ(pictures.size(), 2u) << "the core scene looks like the meta scene";
    // The core scene's camera looks at the open sky of the environment (0.53, 0.72, 0.9).
    const int expected[3] = {135, 184, 230};
    for (int c = 0; c < 3; ++c) {
        const int got = static_cast<int>(centreOfCore >> (16 - 8 * c) & 0xffu);
        EXPECT_NEAR(got, expected[c], 2) << "channel " << c << " of " << std::hex << centreOfCore;
    }
}

} // namespace
