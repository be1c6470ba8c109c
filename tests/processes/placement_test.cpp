// Two instances of the program closing windows at the same moment: each saves, round after
// round, the placement of its own window and of a window both have open, into one
// VEDIVIR.INI. No section is ever lost, and none is ever mixed from two saves: every copy
// of the file read meanwhile holds each section whole or not at all, and at the end each
// holds the last placement saved into it.

#include <QApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "processes.h"
#include "runtime/ini_file.h"
#include "runtime/window.h"
#include "vok16w_gui/placement.h"

namespace {

namespace fs = std::filesystem;

constexpr char kIni[] = "VEDIVIR.INI";
constexpr int kInstances = 2;
constexpr int kRounds = 200;
constexpr const char* kKeys[] = {"Maximize", "XPosit", "YPosit", "Width", "Height"};

constexpr rt::WindowDef kWindow{
    .module = "test", .name = "SAVER$WINDOW", .title = "Saver", .w = 200, .h = 100, .controls = {}};

// Round r of instance i places its window by a tag from which every key follows, so a
// section put together from two saves shows.
rt::Geometry placement(int tag) {
    return {tag, tag + 7, 100 + tag % 211, 60 + tag % 97};
}
int tagOf(int instance, int round) {
    return instance * 1000 + round + 1;
}

struct Section {
    bool present = false;
    bool whole = false;  // the five keys of one save
    int tag = 0;
};

Section readSection(const std::string& file, const std::string& section) {
    std::string values[5];
    bool any = false;
    for (int k = 0; k < 5; ++k) {
        values[k] = rt::iniRead(file, section, kKeys[k], "");
        any = any || !values[k].empty();
    }
    if (!any) return {};
    const int tag = std::atoi(values[1].c_str());
    const rt::Geometry g = placement(tag);
    const bool whole = values[0] == "No" && values[2] == std::to_string(g.y) &&
                       values[3] == std::to_string(g.w) && values[4] == std::to_string(g.h);
    return {true, whole, tag};
}

int saver(const std::vector<std::string>& args) {
    const int instance = std::stoi(args.at(0));
    int argc = 1;
    char name[] = "saver";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    rt::Window window(kWindow, {});
    window.open();
    const std::string own = "Instance" + std::to_string(instance);
    for (int round = 0; round < kRounds; ++round) {
        const int tag = tagOf(instance, round);
        window.setGeometry(placement(tag));
        if (window.geometry() != placement(tag)) return 2;
        VOK_SaveWindow(window, own, kIni);
        VOK_SaveWindow(window, "Shared", kIni);
        // No one else writes this instance's section: it holds what was just saved.
        const Section s = readSection(kIni, own);
        if (!s.whole || s.tag != tag) return 3;
    }
    return 0;
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Section headers and the keys under each, in file order.
std::map<std::string, std::vector<std::string>> layout(const std::string& text) {
    std::map<std::string, std::vector<std::string>> sections;
    std::string current;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = std::min(text.find('\n', pos), text.size());
        const std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        if (line.starts_with('[')) {
            current = line.substr(1, line.find(']') - 1);
            sections[current];
        } else if (const auto eq = line.find('='); eq != std::string::npos) {
            sections[current].push_back(line.substr(0, eq));
        }
    }
    return sections;
}

TEST(PlacementProcesses, TwoInstancesSavingAtOnceNeverLoseOrMixASection) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ::setenv("XDG_CONFIG_HOME", home.path().toLocal8Bit().constData(), 1);
    rt::setApplicationFolder("vedivir");
    const fs::path ini = rt::iniPath(kIni);
    const std::string copy = (fs::path(home.path().toStdString()) / "copy.ini").string();

    processes::Children children;
    std::vector<pid_t> pids;
    for (int i = 1; i <= kInstances; ++i)
        pids.push_back(children.spawn("saver", {std::to_string(i)}));
    children.go();

    // Meanwhile: every copy of the file, as a reader at any moment would find it.
    int copies = 0, mixed = 0;
    std::string firstMixed;
    std::vector<int> codes;
    while (codes.size() < pids.size()) {
        for (const pid_t pid : pids)
            if (const auto code = children.poll(pid)) codes.push_back(*code);
        const std::string text = slurp(ini);
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << text;
        ++copies;
        for (const char* section : {"Instance1", "Instance2", "Shared"}) {
            const Section s = readSection(copy, section);
            if (s.present && !s.whole && mixed++ == 0) firstMixed = text;
        }
    }
    for (const int code : codes) EXPECT_EQ(code, 0) << "a saver's own section did not read back";
    EXPECT_EQ(mixed, 0) << "of " << copies << " copies; the first:\n" << firstMixed;

    const Section shared = readSection(ini.string(), "Shared");
    EXPECT_TRUE(shared.whole);
    EXPECT_TRUE(shared.tag == tagOf(1, kRounds - 1) || shared.tag == tagOf(2, kRounds - 1))
        << shared.tag;
    for (int i = 1; i <= kInstances; ++i) {
        const Section own = readSection(ini.string(), "Instance" + std::to_string(i));
        EXPECT_TRUE(own.whole) << i;
        EXPECT_EQ(own.tag, tagOf(i, kRounds - 1)) << i;
    }
    // Three sections, each with its five keys once.
    const auto sections = layout(slurp(ini));
    EXPECT_EQ(sections.size(), 3u);
    for (const auto& [name, keys] : sections)
        EXPECT_EQ(keys, std::vector<std::string>(std::begin(kKeys), std::end(kKeys))) << name;
    std::printf(
        "%d processes, %d rounds each, %d section saves, %d copies read meanwhile, "
        "%d mixed sections\n",
        kInstances, kRounds, kInstances * kRounds * 2, copies, mixed);
}

}  // namespace

int main(int argc, char** argv) {
    return processes::run(argc, argv, {{"saver", saver}});
}
