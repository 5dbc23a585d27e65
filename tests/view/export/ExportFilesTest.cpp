// The export writers: golden files from the sample tower at fixed angles and
// a fixed date, the edge cases of each format, real readers (ezdxf for DXF, a
// structural parse for IGES), and failures that must leave an existing file
// as it was and open nothing.

#include "model/ComponentConfiguration.h"
#include "model/Config.h"
#include "model/Joint.h"
#include "model/Member.h"
#include "model/MemberGroup.h"
#include "model/ModelData.h"
#include "model/NumberText.h"
#include "model/ReferenceData.h"
#include "model/TextFiles.h"
#include "modelfile/ModelFile.h"
#include "support/FakeServices.h"
#include "support/TestFiles.h"
#include "view/export/CadFiles.h"
#include "view/export/ExportGeometry.h"
#include "view/export/ModelFiles.h"
#include "view/export/ViewExport.h"
#include "view/MainViewState.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Binary mode keeps CR LF pairs as given. An existing file is replaced, and the folder must
// already exist.
void WriteBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A final CR LF does not add an empty last line, and a last line without one is still returned:
// "a\r\nb" and "a\r\nb\r\n" both give a and b. A lone line feed stays inside its line.
std::vector<std::string> SplitCrLf(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(bytes.substr(start));
            break;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A scratch folder removed at the end of the test.
struct Scratch {
    // The process number and the test's name keep parallel runs and different tests apart. It can
    // be built only while a test is running, because the name comes from the current test.
    // Anything left in a folder of the same name is removed first, so a test starts with an empty
    // one.
    Scratch()
    {
        dir = fs::temp_directory_path() /
              ("quarb_exports_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~Scratch() { fs::remove_all(dir); }
    fs::path dir;
};

// A fixed date for the IGES Global section.
struct FixedClock {
    // SetExportClock hands back the clock it replaces, and the destructor puts that one back, so
    // the fixed date does not leak into later tests. The lambda holds its own copy of the date.
    explicit FixedClock(ExportDate date) { previous = SetExportClock([date] { return date; }); }
    ~FixedClock() { SetExportClock(previous); }
    ExportClock previous;
};

// The sample model with its first configuration. The reference data is loaded before the file is
// read. config stays null if the file did not load, so tests assert it before use. It points to a
// configuration reached through model and must not be used after this object is gone.
struct SampleTower {
    SampleTower()
    {
        LoadReferenceData();
        loaded = file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb");
        config = loaded ? Sap2000Configuration(&model, 1) : nullptr;
    }
    CModelData model;
    CModelFile file{&model};
    bool loaded = false;
    CConfig* config = nullptr;
};

// Golden files: tests/fixtures/exports/<name>. QUARB_WRITE_GOLDEN=1 rewrites them.
void ExpectGolden(const std::string& name, const std::string& bytes)
{
    // In writing mode the file is compared with the bytes just written, so the check passes and
    // the change shows up as a difference in the fixture. ASSERT_TRUE returns from this helper
    // alone, and the calling test goes on to its next file.
    const fs::path golden = fs::path(QUARB_FIXTURES_DIR) / "exports" / name;
    if (std::getenv("QUARB_WRITE_GOLDEN")) {
        fs::create_directories(golden.parent_path());
        WriteBytes(golden, bytes);
    }
    ASSERT_TRUE(fs::exists(golden)) << golden;
    // The comparison is wrapped in EXPECT_TRUE so that a failure prints the file's name instead of
    // both files' whole contents.
    EXPECT_TRUE(ReadBytes(golden) == bytes) << "differs from " << golden;
}

// A plot of loose lines at projected points (inches, y downward; z 0).
struct LinePlot {
    // The projected coordinates are set by hand, and Project is not called on this plot, so the 2D
    // collectors see exactly the numbers given here. The model's y is the negated projected y,
    // because projected y runs downward.
    void Line(float x1, float y1, float x2, float y2)
    {
        Vertex* a = plot.AddVertex(x1, -y1, 0.0f);
        Vertex* b = plot.AddVertex(x2, -y2, 0.0f);
        a->px = x1, a->py = y1, b->px = x2, b->py = y2;
        plot.AddObject(std::make_unique<C3DLine>(a, b));
    }
    C2DPlot plot;
};

// True if the import ends with exit status 0. A missing interpreter and a missing module both give
// false, and the output of both is discarded.
bool HasPython(const std::string& module)
{
    return std::system(("/usr/bin/python3 -c 'import " + module + "' >/dev/null 2>&1").c_str()) == 0;
}

// Returns what the command wrote to standard output. If it cannot be started the result is empty,
// and its exit status is not reported, so callers must notice a failure by the output that is
// absent.
std::string RunCommand(const std::string& command)
{
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
        pclose(p);
    }
    return out;
}

// IGES records as the structure demands: 80 columns, section letters in
// order, sequence numbers from 1 in each section, directory pairs pointing at
// their parameter records, the Terminate counts. Returns the line ends read
// from the parameter records.
std::vector<DoubleLine3D> ParseIges(const std::string& bytes)
{
    std::vector<DoubleLine3D> lines;
    const auto records = SplitCrLf(bytes);
    std::map<char, int> counts;
    const std::string order = "SGDPT";
    std::size_t section = 0;
    std::vector<int> directoryPointers;
    for (const std::string& r : records) {
        EXPECT_EQ(r.size(), 80u) << r;
        // A record of another length ends the parse here, since the fixed columns read below might
        // lie beyond its end. The lines found so far are returned.
        if (r.size() != 80) return lines;
        // Column 73 holds the section letter and columns 74 to 80 the sequence number. The
        // position in order only moves forward, so a section may be absent, but a letter that
        // comes back after a later section runs off the end and fails.
        const char letter = r[72];
        while (section < order.size() && order[section] != letter) ++section;
        EXPECT_LT(section, order.size()) << "section out of order: " << r;
        const int sequence = ParseLeadingInt(r.substr(73));
        // The count goes up with each record of the letter, so the first must be numbered 1 and a
        // gap or a repeat fails.
        EXPECT_EQ(sequence, ++counts[letter]) << r;
        // A line entity has two directory records. The first, with an odd number, gives entity
        // type 110 in columns 1 to 8 and the number of its parameter record in columns 9 to 16.
        if (letter == 'D' && sequence % 2 == 1) {
            EXPECT_EQ(r.substr(0, 8), "     110");
            directoryPointers.push_back(ParseLeadingInt(r.substr(8, 8)));
        }
        if (letter == 'P') {
            EXPECT_EQ(r.substr(0, 4), "110,");
            // Each entity has a single parameter record, so the pointer of the n-th directory pair
            // must be n. The parameter record points back to the first record of its pair: record
            // 3 names directory record 5.
            EXPECT_EQ(directoryPointers.at(static_cast<std::size_t>(sequence - 1)), sequence);
            EXPECT_EQ(ParseLeadingInt(r.substr(65, 7)), 2 * sequence - 1);
            std::vector<double> v;
            // The six coordinates stand between "110," and the semicolon. The padding after it and
            // the back pointer are left out.
            std::stringstream fields(r.substr(4, r.find(';') - 4));
            std::string field;
            while (std::getline(fields, field, ',')) v.push_back(ParseLeadingDouble(Trim(field)));
            EXPECT_EQ(v.size(), 6u);
            if (v.size() == 6) lines.push_back({v[0], v[1], v[2], v[3], v[4], v[5]});
        }
        if (letter == 'T') {
            // The Terminate record repeats the other sections' counts, a letter and seven digits
            // for each. The D and P counts therefore start at index 17 and 25, just after their
            // letters.
            EXPECT_EQ(r.substr(0, 16), Format("S%7dG%7d", counts['S'], counts['G']));
            EXPECT_EQ(ParseLeadingInt(r.substr(17, 7)), counts['D']);
            EXPECT_EQ(ParseLeadingInt(r.substr(25, 7)), counts['P']);
        }
    }
    // This also holds for a file without entities, where both counts are 0.
    EXPECT_EQ(counts['D'], 2 * counts['P']);
    return lines;
}

} // namespace

// ---- golden files -------------------------------------------------------

// The main view's own plot of the sample tower at its default angles.
struct SampleView {
    // The order matters: the state needs its model before it is reset, the reset angles before the
    // plot is filled, and the filled plot before it is projected. A tower that failed to load is
    // not reported here, so tests check tower.loaded or tower.config.
    SampleView()
    {
        state.SetModel(&tower.model);
        state.ResetAll();
        state.UpdatePlotData();
        // Projected as the export commands project it before writing.
        plot.Project();
    }
    // The order of these members counts. state is built on plot and given tower's model, so it
    // comes last and is destroyed first.
    SampleTower tower;
    C3DPlot plot;
    CMainViewState state{plot};
};

// What the exports read of the main view: its plot, its member filter and its
// substructure (every joint shown when there is none).
TEST(ExportView, ComesFromTheMainViewsStateAndPlot)
{
    // The fakes are set up before the view is built and outlive it, as they do in the other tests
    // that build a view.
    ScopedFakeServices services;
    SampleView sample;
    ASSERT_TRUE(sample.tower.loaded);
    ExportView view = MakeExportView(sample.state, sample.plot);
    EXPECT_EQ(view.plot, &sample.plot);
    EXPECT_FALSE(view.primaryOnly);
    EXPECT_TRUE(view.visibleJoints.empty());
    EXPECT_TRUE(view.clearanceLines.empty());

    sample.state.options.Member_ShowPrimaryOnly = 1;
    // With a substructure set, visibleJoints becomes a table indexed by joint number, 1 for shown
    // and 0 for hidden. Joints 1 and 5 are shown, so the entry for joint 2 is 0 and the table must
    // reach past index 5.
    sample.state.SetSubstructure({1, 5});
    view = MakeExportView(sample.state, sample.plot, {DoubleLine3D{0, 0, 0, 12, 0, 0}});
    EXPECT_TRUE(view.primaryOnly);
    ASSERT_GT(view.visibleJoints.size(), 5u);
    EXPECT_EQ(view.visibleJoints[1], 1);
    EXPECT_EQ(view.visibleJoints[2], 0);
    EXPECT_EQ(view.visibleJoints[5], 1);
    ASSERT_EQ(view.clearanceLines.size(), 1u);
    // Only the members between shown joints go into the 3D file, then the
    // clearance line (in feet).
    const auto lines = CollectIges3DLines(*sample.tower.config, view);
    // The clearance line is 12 inches long and comes last, so its far end reads 1.0 foot.
    ASSERT_FALSE(lines.empty());
    EXPECT_LT(lines.size(), 10u);
    EXPECT_DOUBLE_EQ(lines.back().x2, 1.0);
}

TEST(ExportGolden, SampleTowerFilesAreByteForByteStable)
{
    ScopedFakeServices services;
    // The date goes into the IGES Global section, so without a fixed one the golden files would
    // differ from day to day.
    FixedClock clock({2026, 3, 7});
    // The files come from the main view's own plot, as the export commands write them.
    SampleView sample;
    ASSERT_TRUE(sample.tower.loaded);
    SampleTower& tower = sample.tower;
    ASSERT_NE(tower.config, nullptr);
    C3DPlot& plot = sample.plot;
    const ExportView view = MakeExportView(sample.state, plot);
    Scratch scratch;

    const fs::path igs2 = scratch.dir / "tower2d.igs";
    // Write2D and Write3D report a failure as a message, not as a result. The check at the end
    // that no message was shown covers them.
    CCreateIGSFile(igs2.string(), &view, tower.config).Write2D();
    ExpectGolden("tower2d.igs", ReadBytes(igs2));
    const fs::path igs3 = scratch.dir / "tower3d.igs";
    CCreateIGSFile(igs3.string(), &view, tower.config).Write3D();
    ExpectGolden("tower3d.igs", ReadBytes(igs3));

    const fs::path dxf2 = scratch.dir / "tower2d.dxf";
    ASSERT_TRUE(WriteDxfFile(dxf2.string(), &plot, false));
    ExpectGolden("tower2d.dxf", ReadBytes(dxf2));
    const fs::path dxf3 = scratch.dir / "tower3d.dxf";
    ASSERT_TRUE(WriteDxfFile(dxf3.string(), &plot, true));
    ExpectGolden("tower3d.dxf", ReadBytes(dxf3));

    const fs::path s2k = scratch.dir / "tower.s2k";
    EXPECT_EQ(ExportSap2000(&tower.model, 1, s2k.string()), "SAP input file " + s2k.string() + " has been created.");
    ExpectGolden("tower.s2k", ReadBytes(s2k));

    // Three shifts, a rotation in degrees, then three more shifts. All are nonzero so that a
    // dropped or swapped field changes the golden files.
    const JmdTransform turn{1.0, -2.0, 0.5, 30.0, 10.0, 20.0, 3.0};
    const fs::path jmd = scratch.dir / "tower.jmd";
    ASSERT_TRUE(WriteJointMemberFile(tower.config, jmd.string(), turn));
    ExpectGolden("tower.jmd", ReadBytes(jmd));
    // The Wokel3D file names itself on its first line; the golden file holds
    // a fixed name there.
    const fs::path dat = scratch.dir / "tower.dat";
    ASSERT_TRUE(WriteWokel3DFile(tower.config, dat.string(), turn));
    std::string wokel = ReadBytes(dat);
    const std::string head = "1  Input: " + dat.string() + "\r\n";
    // rfind with position 0 finds the text at the very start or not at all, so this asserts that
    // the file begins with head. It must hold before head's length is cut off below.
    ASSERT_EQ(wokel.rfind(head, 0), 0u);
    ExpectGolden("tower.dat", "1  Input: tower.dat\r\n" + wokel.substr(head.size()));
    // The jmd and dat writers open their file for the user after writing it, here in the order of
    // the calls. The IGES, DXF and SAP 2000 exports open nothing.
    EXPECT_EQ(services.shell.opened, (std::vector<std::string>{jmd.string(), dat.string()}));
    EXPECT_TRUE(services.messages.Texts().empty());
}

// The IGES files parse as IGES and hold the model's members in feet; the 2D
// file's lines are the distinct projected lines.
TEST(ExportReaders, IgesStructureAndCoordinates)
{
    ScopedFakeServices services;
    FixedClock clock({2026, 3, 7});
    SampleView sample;
    SampleTower& tower = sample.tower;
    ASSERT_NE(tower.config, nullptr);
    C3DPlot& plot = sample.plot;
    const ExportView view = MakeExportView(sample.state, plot);
    Scratch scratch;
    const fs::path igs3 = scratch.dir / "t3.igs";
    CCreateIGSFile(igs3.string(), &view, tower.config).Write3D();
    const auto read3 = ParseIges(ReadBytes(igs3));
    const auto expected3 = CollectIges3DLines(*tower.config, view);
    // The sizes are asserted first because the loop indexes both lists with one counter.
    ASSERT_EQ(read3.size(), expected3.size());
    ASSERT_GT(read3.size(), 200u);
    for (std::size_t i = 0; i < read3.size(); ++i) {
        // Coordinates are written with three decimals, so rounding moves a value by at most
        // 0.0005. One coordinate from each end is compared, which also shows that the ends were
        // not swapped.
        EXPECT_NEAR(read3[i].x1, expected3[i].x1, 0.0005);
        EXPECT_NEAR(read3[i].z2, expected3[i].z2, 0.0005);
    }
    const fs::path igs2 = scratch.dir / "t2.igs";
    CCreateIGSFile(igs2.string(), &view, tower.config).Write2D();
    const auto read2 = ParseIges(ReadBytes(igs2));
    const auto distinct = CollectDistinctLines(plot);
    ASSERT_EQ(read2.size(), distinct.size());
    for (std::size_t i = 0; i < read2.size(); ++i) {
        // Projected lines are in inches with y downward and the file is in feet with y upward,
        // hence the divisors 12 and -12.
        EXPECT_NEAR(read2[i].x1, distinct[i].start.x / 12.0, 0.0005);
        EXPECT_NEAR(read2[i].y2, distinct[i].end.y / -12.0, 0.0005);
        EXPECT_EQ(read2[i].z1, 0.0);
    }
}

// ezdxf reads every LINE back with the display list's ends.
TEST(ExportReaders, EzdxfReadsEveryLine)
{
    if (!HasPython("ezdxf")) GTEST_SKIP() << "python3-ezdxf is not installed (scripts/setup.sh)";
    ScopedFakeServices services;
    SampleView sample;
    ASSERT_NE(sample.tower.config, nullptr);
    C3DPlot& plot = sample.plot;
    Scratch scratch;
    for (bool threeD : {false, true}) {
        SCOPED_TRACE(threeD ? "3D" : "2D");
        const fs::path path = scratch.dir / (threeD ? "t3.dxf" : "t2.dxf");
        ASSERT_TRUE(WriteDxfFile(path.string(), &plot, threeD));
        // The normal ezdxf reader is tried first and its recovery reader second, for a file the
        // strict one refuses. Each LINE is printed as six numbers in file order, which the loop
        // below reads back.
        const std::string script =
            "import sys\n"
            "import ezdxf\n"
            "from ezdxf import recover\n"
            "try:\n"
            "    doc = ezdxf.readfile(sys.argv[1])\n"
            "except Exception:\n"
            "    doc, auditor = recover.readfile(sys.argv[1])\n"
            "for e in doc.modelspace().query('LINE'):\n"
            "    s, t = e.dxf.start, e.dxf.end\n"
            "    print('%.6f %.6f %.6f %.6f %.6f %.6f' % (s.x, s.y, s.z, t.x, t.y, t.z))\n";
        const fs::path py = scratch.dir / "read.py";
        WriteBytes(py, script);
        std::istringstream out(RunCommand("/usr/bin/python3 " + py.string() + " " + path.string() + " 2>/dev/null"));
        std::vector<DoubleLine3D> expected;
        // The 3D file holds every line of the plot in model coordinates. The 2D file holds the
        // distinct projected lines with y turned upward. Unlike the IGES files, both stay in
        // inches.
        if (threeD) {
            expected = CollectPlotLines3D(plot);
        } else {
            for (const ProjectedLine& p : CollectDistinctLines(plot))
                expected.push_back({p.start.x, -p.start.y, 0.0, p.end.x, -p.end.y, 0.0});
        }
        std::size_t count = 0;
        DoubleLine3D l;
        while (out >> l.x1 >> l.y1 >> l.z1 >> l.x2 >> l.y2 >> l.z2) {
            // An extra line in the output must stop the test before expected is read past its end.
            ASSERT_LT(count, expected.size());
            const DoubleLine3D& e = expected[count++];
            EXPECT_NEAR(l.x1, e.x1, 1e-5);
            EXPECT_NEAR(l.y1, e.y1, 1e-5);
            EXPECT_NEAR(l.z1, e.z1, 1e-5);
            EXPECT_NEAR(l.x2, e.x2, 1e-5);
            EXPECT_NEAR(l.y2, e.y2, 1e-5);
            EXPECT_NEAR(l.z2, e.z2, 1e-5);
        }
        // If Python fails, its error text is discarded and nothing is read, so count stays 0 and
        // this check fails.
        EXPECT_EQ(count, expected.size());
        EXPECT_GT(count, 100u);
    }
}

// ---- edge cases ---------------------------------------------------------

// The distinct lines are found through a grid; the answer must be the one of
// comparing every line with every line kept before it, also for ends that sit
// on cell borders and lines repeated within the tolerance in both directions.
TEST(ExportEdgeCases, DistinctLinesEqualAComparisonWithEveryKeptLine)
{
    // The fixed seed repeats the same lines on each run with the same standard library.
    std::mt19937 random(7);
    // Grid points are 0.1 apart, the same as the tolerance, which puts many ends exactly at the
    // limit. The jitter is at most 0.07 in x and in y, or about 0.099 in distance, so a copy stays
    // within tolerance of the line it was made from.
    std::uniform_int_distribution<int> grid(0, 40);
    std::uniform_real_distribution<float> jitter(-0.07f, 0.07f);
    LinePlot p;
    std::vector<std::array<float, 4>> drawn;
    for (int i = 0; i < 3000; ++i) {
        std::array<float, 4> l{grid(random) * 0.1f, grid(random) * 0.1f, grid(random) * 0.1f, grid(random) * 0.1f};
        if (i % 3 == 1 && !drawn.empty()) {
            const auto& o = drawn[static_cast<std::size_t>(random()) % drawn.size()];
            l = i % 2 ? std::array<float, 4>{o[2], o[3], o[0], o[1]} : o;
            for (float& v : l) v += jitter(random);
        }
        drawn.push_back(l);
        p.Line(l[0], l[1], l[2], l[3]);
    }
    const auto d = [](float ax, float ay, float bx, float by) { return std::hypot(double(ax) - bx, double(ay) - by); };
    std::vector<std::array<float, 4>> kept;
    for (const auto& l : drawn) {
        // Short lines are dropped before any comparison, so they can never make a later line count
        // as a duplicate. A length equal to the tolerance is still too short.
        if (d(l[0], l[1], l[2], l[3]) <= kDistinctLineTolerance) continue;
        bool duplicate = false;
        // The comparison is with kept lines, not with all drawn ones. If B repeats A and C is
        // close to B but not to A, then C is kept. The result thus depends on the drawing order.
        for (const auto& k : kept)
            if ((d(l[0], l[1], k[0], k[1]) <= kDistinctLineTolerance && d(l[2], l[3], k[2], k[3]) <= kDistinctLineTolerance) ||
                (d(l[0], l[1], k[2], k[3]) <= kDistinctLineTolerance && d(l[2], l[3], k[0], k[1]) <= kDistinctLineTolerance)) {
                duplicate = true;
                break;
            }
        if (!duplicate) kept.push_back(l);
    }
    const auto distinct = CollectDistinctLines(p.plot);
    ASSERT_EQ(distinct.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        // Exact equality is meant: the first line of a group is kept with its own coordinates, not
        // averaged with its repeats, and the kept lines stay in drawing order.
        EXPECT_EQ(distinct[i].start.x, kept[i][0]);
        EXPECT_EQ(distinct[i].end.y, kept[i][3]);
    }
}

TEST(ExportEdgeCases, LineFilesFromSmallPlots)
{
    ScopedFakeServices services;
    // An empty plot: IGES Start, Global and Terminate counting 0 and 0; DXF's
    // eight lines.
    {
        C2DPlot plot;
        const auto records = SplitCrLf(BuildIgesText({}, false, "260307"));
        // One Start record, three Global records and one Terminate record. With no entities the
        // Directory and Parameter sections are absent, but their zero counts are still written.
        ASSERT_EQ(records.size(), 5u);
        EXPECT_EQ(records[4], "S      1G      3D      0P      0" + std::string(40, ' ') + "T      1");
        EXPECT_EQ(BuildDxfLines(&plot, false),
                  (StringList{"0", "SECTION", "2", "ENTITIES", "0", "ENDSEC", "0", "EOF"}));
        // A null plot gives the same eight lines as an empty one.
        EXPECT_EQ(BuildDxfLines(nullptr, true).size(), 8u);
    }
    struct Case {
        const char* name;
        std::vector<std::array<float, 4>> lines;
        std::size_t distinct;  // 2D entities
        std::size_t all;       // 3D DXF entities
    };
    // The two counts differ because the 2D files merge repeats and drop short lines, while the 3D
    // DXF keeps every line, even a single point. In the second case the far ends are 0.1 apart,
    // but 5.1f is slightly below 5.1, so they are still within the tolerance.
    const Case cases[] = {
        {"opposite directions over each other", {{0, 0, 10, 5}, {10, 5, 0, 0}}, 1, 2},
        {"same direction within 0.1", {{0, 0, 10, 5}, {0.05f, 0, 10, 5.1f}}, 1, 2},
        {"just beyond 0.1 is another line", {{0, 0, 10, 5}, {0, 0.2f, 10, 5}}, 2, 2},
        {"shorter than 0.1", {{0, 0, 0.06f, 0.05f}}, 0, 1},
        {"just over 0.1", {{0, 0, 0.11f, 0}}, 1, 1},
        {"a point seen end-on", {{3, 3, 3, 3}}, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinePlot p;
        for (const auto& l : c.lines) p.Line(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(CollectDistinctLines(p.plot).size(), c.distinct);
        // A LINE entity takes eight pairs of group code and value: the type, the layer and six
        // coordinates. That is 16 text lines on top of the frame's 8, so one entity gives 24.
        EXPECT_EQ(BuildDxfLines(&p.plot, false).size(), 8 + 16 * c.distinct);
        EXPECT_EQ(BuildDxfLines(&p.plot, true).size(), 8 + 16 * c.all);
    }
    // (12, 24) projected: 2D DXF x 12, y -24 with six decimals; 2D IGES in feet.
    LinePlot p;
    p.Line(12, 24, 48, 36);
    const StringList dxf = BuildDxfLines(&p.plot, false);
    // The slice starts at the value LINE, after its group code 0 at index 4. It is 16 lines long,
    // so its last item is the 0 that opens the next record, ENDSEC.
    EXPECT_EQ(StringList(dxf.begin() + 5, dxf.begin() + 21),
              (StringList{"LINE", "8", "0", "10", "12.000000", "20", "-24.000000", "30", "0.000000", "11",
                          "48.000000", "21", "-36.000000", "31", "0.000000", "0"}));
    // Date: always six digits.
    EXPECT_EQ(FormatExportDate({2005, 1, 2}), "050102");
    // Only the last two digits of the year are kept, so 2100 becomes 00.
    EXPECT_EQ(FormatExportDate({2100, 12, 31}), "001231");
    const auto global = SplitCrLf(BuildIgesText({}, true, FormatExportDate({2009, 7, 4})));
    // Index 0 is the Start record, which makes index 2 the second Global record. Texts carry their
    // length before an H, so 6H090704 is the six-digit date.
    EXPECT_EQ(global[2], "38,6,38,15,9HExample  ,1.,4,2HFT,32,0.04000,6H090704,                   G      2");
    EXPECT_EQ(global[1], "1H,,1H;,9H         ,9H         ,24HQUARB Version 9.0       ,5H4.0.0,32, G      1");
}

TEST(ExportEdgeCases, Iges3DFiltersMembersAndAppendsClearanceLines)
{
    ScopedFakeServices services;
    SampleTower tower;
    ASSERT_NE(tower.config, nullptr);
    CConfig& config = *tower.config;
    ExportView view;
    // A default view has no joint table and no primary-only option, so this is the unfiltered list
    // that the later counts are measured against.
    const auto all = CollectIges3DLines(config, view);
    const std::size_t members = all.size();
    // Member 1 becomes a dummy, member 2 secondary: the dummy always goes,
    // the secondary member only with the primary-only option.
    CMemberGroup dummy, secondary;
    dummy.MType = 7;
    secondary.MType = 9;
    config.Members.Get(1)->MemberGroup = &dummy;
    config.Members.Get(2)->MemberGroup = &secondary;
    const auto withoutDummy = CollectIges3DLines(config, view);
    EXPECT_EQ(withoutDummy.size(), members - 1);
    view.primaryOnly = true;
    const auto primary = CollectIges3DLines(config, view);
    // The bound is not an equality because the tower may have secondary members of its own that
    // the option also removes.
    ASSERT_LE(primary.size(), members - 2);
    // Lines follow the members' order. With members 1 and 2 gone the first line is member 3's,
    // which is all[2].
    EXPECT_EQ(primary.front().x1, all[2].x1);
    EXPECT_EQ(primary.front().z2, all[2].z2);
    // Two clearance lines (inches) follow as entities n+1 and n+2.
    view.clearanceLines = {{12, 24, 36, 48, 60, 72}, {0, 0, 120, 12, 0, 120}};
    const auto lines = CollectIges3DLines(config, view);
    const std::size_t n = primary.size();
    ASSERT_EQ(lines.size(), n + 2);
    // 60 inches are 5 feet.
    EXPECT_EQ(lines[n].y2, 5.0);
    const auto records = SplitCrLf(BuildIgesText(lines, true, "260307"));
    // Before the parameter records come one Start record, three Global records and two directory
    // records for each of the n + 2 entities. With n = 100 that is 4 + 204 = 208, so records[208]
    // is the first parameter record.
    const std::size_t firstP = 4 + 2 * (n + 2);
    const std::string& p1 = records[firstP + n];
    const std::string& p2 = records[firstP + n + 1];
    EXPECT_EQ(p1, "110,   1.000,   2.000,    3.000,   4.000,   5.000,    6.000;     " +
                      Format("%7zuP%7zu", 2 * n + 1, n + 1));
    EXPECT_EQ(p2.substr(65), Format("%7zuP%7zu", 2 * n + 3, n + 2));
    // The returned lines are not needed; the call is made for the structure checks inside
    // ParseIges.
    ParseIges(BuildIgesText(lines, true, "260307"));
    // A substructure that shows no joint leaves only the clearance lines.
    view.visibleJoints.assign(1, 0);
    EXPECT_EQ(CollectIges3DLines(config, view).size(), 2u);
    // The two groups are local and are destroyed before the tower, so the members must let go of
    // them first.
    config.Members.Get(1)->MemberGroup = nullptr;
    config.Members.Get(2)->MemberGroup = nullptr;
}

TEST(ExportEdgeCases, Sap2000FramesAreNumberedConsecutively)
{
    ScopedFakeServices services;
    SampleTower tower;
    ASSERT_NE(tower.config, nullptr);
    CMemberGroup secondary;
    secondary.MType = 10;
    tower.config->Members.Get(2)->MemberGroup = &secondary;
    // Members 2 and 4 are left out for different reasons, the first for its secondary type and the
    // second for its missing group. The frame number counts written frames, so member 3 becomes
    // frame 2.
    tower.config->Members.Get(4)->MemberGroup = nullptr;  // a member without group is not exported
    const StringList lines = BuildSap2000Lines(&tower.model, 1);
    std::size_t frame = 0;
    while (lines[frame] != "FRAME") ++frame;
    const CMember* m1 = tower.config->Members.Get(1);
    const CMember* m3 = tower.config->Members.Get(3);
    EXPECT_EQ(lines[frame + 1], Format("  1 J=%d,%d  SEC=FSEC1  NSEG=2  ANG=0", m1->JtA, m1->JtB));
    EXPECT_EQ(lines[frame + 2], Format("  2 J=%d,%d  SEC=FSEC1  NSEG=2  ANG=0", m3->JtA, m3->JtB));
    // The FRAME block is the last in the file, so every line after its heading must be a frame,
    // numbered from 1 without gaps.
    for (std::size_t i = frame + 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(Format("  %zu J=", i - frame), 0), 0u) << lines[i];
    tower.config->Members.Get(2)->MemberGroup = nullptr;
    // No configuration, no model, checker errors: the refusals.
    EXPECT_THROW(
        {
            try {
                BuildSap2000Lines(&tower.model, 99);
            } catch (const CQuarbError& e) {
                EXPECT_STREQ(e.what(), "Error - could not find valid configuration data.");
                throw;
            }
        },
        CQuarbError);
    EXPECT_THROW(BuildSap2000Lines(nullptr, 1), CQuarbError);
    // Checker errors alone are enough to refuse the export, whatever the state of the
    // configuration. They are cleared afterwards so that the choices below are listed for a model
    // without errors.
    tower.model.GetCheckerErrors().push_back("E1 some error");
    try {
        BuildSap2000Lines(&tower.model, 1);
        ADD_FAILURE() << "a model with checker errors was exported";
    } catch (const CQuarbError& e) {
        EXPECT_STREQ(e.what(), "Error - can not create SAP 2000 file when the model has errors.");
    }
    tower.model.GetCheckerErrors().clear();
    EXPECT_FALSE(Sap2000ConfigurationChoices(&tower.model).empty());
    EXPECT_TRUE(Sap2000ConfigurationChoices(nullptr).empty());
}

// The list offers each configuration once, under its record's label and in the
// records' order, whether the configurations were built before the dialog
// opened (after an analysis, or the one the plot shows) or not; each entry
// exports its own record's configuration.
TEST(ExportEdgeCases, Sap2000ListsEveryConfigurationOnce)
{
    ScopedFakeServices services;
    const std::vector<std::string> records{"Std-10", "Std-15", "Std-20", "Std-Hill", "Ext15-Stub"};
    for (int built : {0, 4, -1}) { // none, the fourth record's only, all of them
        SCOPED_TRACE(built);
        LoadReferenceData();
        // A new model for each round, so that configurations built in one round are not there in
        // the next.
        CModelData model;
        CModelFile file{&model};
        ASSERT_TRUE(file.LoadFile(std::string(QUARB_EXAMPLES_DIR) + "/suspension-tower.quarb"));
        if (built > 0) {
            // Asking for a record's configuration is what builds it, so this leaves the fourth
            // built and the others not.
            ASSERT_NE(model.GetComponentConfiguration(built), nullptr);
        }
        if (built < 0) model.GenerateAllComponentConfigurations();
        const std::vector<Sap2000Choice> choices = Sap2000ConfigurationChoices(&model);
        std::vector<std::string> labels;
        for (const Sap2000Choice& choice : choices) labels.push_back(choice.Label);
        EXPECT_EQ(labels, records);
        for (std::size_t i = 0; i < choices.size(); ++i) {
            CComponentConfiguration* record = model.GetComponentConfiguration(static_cast<int>(i) + 1);
            ASSERT_NE(record, nullptr);
            // The choice's own number is used, not its place in the list, and the pointers are
            // compared: the export must use the record's configuration itself, not an equal copy.
            EXPECT_EQ(Sap2000Configuration(&model, choices[i].Number), record->GetConfig()) << labels[i];
        }
        // Listing and looking up the choices must not have added configurations, in whichever
        // state the round began.
        EXPECT_EQ(model.ConfigurationCount(), 5);
    }
}

TEST(ExportEdgeCases, JointMemberTableAndTransform)
{
    // 12 joints used by 20 members: 21 lines, the last 8 start with eight
    // tabs (three for the empty joint part, five between).
    JmdData data;
    // Joints and members are independent columns side by side, so the table is as long as the
    // longer list plus the heading.
    for (int j = 1; j <= 12; ++j) data.joints.push_back({static_cast<std::uint16_t>(j), 1.0 * j, 0.0, 0.0});
    for (int m = 1; m <= 20; ++m) data.members.push_back({"M" + std::to_string(m), 1, 2});
    const StringList lines = BuildJointMemberLines(data);
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines[0], "Jnt\tX\tY\tZ\t\t\t\t\tLabel\tJtA\tJtB");
    EXPECT_EQ(lines[1], "1\t1.00000\t0.00000\t0.00000\t\t\t\t\tM1\t1\t2");
    for (std::size_t i = 13; i < 21; ++i) {
        EXPECT_EQ(lines[i].rfind("\t\t\t\t\t\t\t\tM", 0), 0u) << i;
    }
    // More joints than members: the member part is three tabs.
    data.members.resize(1);
    EXPECT_EQ(BuildJointMemberLines(data)[2], "2\t2.00000\t0.00000\t0.00000\t\t\t\t\t\t\t\t");

    CJoint joint;
    joint.Joint = 7;
    joint.X = 10.0;
    joint.Y = 0.0;
    joint.Z = 25.0;
    // The second argument is the base height taken off z: 25 - 5 = 20. A turn of 90 degrees takes
    // (10, 0) to (0, 10), so positive angles turn from x towards y.
    const JmdJoint turned = TransformJoint(joint, 5.0, {0, 0, 0, 90, 0, 0, 0});
    EXPECT_NEAR(turned.x, 0.0, 1e-9);
    EXPECT_NEAR(turned.y, 10.0, 1e-9);
    EXPECT_EQ(turned.z, 20.0);
    // Without rotation both sets of shifts simply add up: x = 10 + 1 + 10, y = 0 + 2 + 20 and z =
    // 25 - 5 + 3 + 30.
    const JmdJoint moved = TransformJoint(joint, 5.0, {1, 2, 3, 0, 10, 20, 30});
    EXPECT_NEAR(moved.x, 21.0, 1e-12);
    EXPECT_NEAR(moved.y, 22.0, 1e-12);
    EXPECT_EQ(moved.z, 53.0);

    struct Case {
        std::array<std::string, 7> texts;
        int refused;
        const char* message;
    };
    // The expected number is the index of the first refused field, or -1 if all pass. The limits
    // of 360 and -360 are themselves allowed, empty fields and outer spaces are accepted, and a
    // decimal comma is not. In the fifth case fields 1 and 3 are both bad and field 1 is reported.
    // The text refused for its length has 16 characters.
    const Case cases[] = {
        {{"", "", "", "", "", "", ""}, -1, ""},
        {{"1", "-2", "0", "-360", "1e3", "", " 4 "}, -1, ""},
        {{"", "", "", "400", "", "", ""}, 3, "Please enter a value less than or equal to 360.000000."},
        {{"", "", "", "-360.5", "", "", ""}, 3, "Please enter a value greater than or equal to -360.000000."},
        {{"", "x", "", "400", "", "", ""}, 1, "Please enter a valid number."},
        {{"", "", "", "", "", "", "1234567890123456"}, 6, "Please enter a maximum of 15 characters."},
        {{"", "", "", "", "1,5", "", ""}, 4, "Please enter a valid number."},
    };
    for (const Case& c : cases) {
        JmdTransform t;
        std::string message;
        EXPECT_EQ(ValidateJmdFields(c.texts, t, message), c.refused) << c.texts[3];
        EXPECT_EQ(message, c.message);
    }
    JmdTransform t;
    std::string message;
    ASSERT_EQ(ValidateJmdFields({"1", "-2", "0", "-360", "1e3", "", " 4 "}, t, message), -1);
    EXPECT_EQ(t.rotation, -360.0);
    EXPECT_EQ(t.dX2, 1000.0);
    EXPECT_EQ(t.dZ2, 4.0);
}

TEST(ExportEdgeCases, JointMemberExportUsesOnlyJointsOfMembers)
{
    ScopedFakeServices services;
    SampleTower tower;
    ASSERT_NE(tower.config, nullptr);
    const JmdData data = CollectJmdData(tower.config, {});
    EXPECT_EQ(data.members.size(), static_cast<std::size_t>(tower.config->MemberCount()));
    double lowest = 1e9;
    // Heights are measured from the lowest joint that a member uses, so with an empty transform
    // the smallest z is exactly 0.
    for (const JmdJoint& j : data.joints) lowest = std::min(lowest, j.z);
    EXPECT_EQ(lowest, 0.0);
    EXPECT_LE(data.joints.size(), static_cast<std::size_t>(tower.config->JointCount()));
    const StringList wokel = BuildWokel3DLines(data, "/x/t.dat");
    EXPECT_EQ(wokel[0], "1  Input: /x/t.dat");
    // Two lines at the head, five for each member and twelve that do not depend on the model: one
    // member would give 19 lines.
    EXPECT_EQ(wokel.size(), 2 + 5 * data.members.size() + 4 + 8);
    EXPECT_EQ(wokel.back(), "10.000\t4\t100.0 10000000\t0.02\t0.002");
    try {
        // The refusal is an exception, so reaching the next statement is the failure.
        CollectJmdData(nullptr, {});
        ADD_FAILURE();
    } catch (const CQuarbError& e) {
        EXPECT_STREQ(e.what(), "Failed to export joint member data - data not found");
    }
}

// ---- failures -----------------------------------------------------------

// A target whose temporary file cannot be created (a folder stands in its
// way, which also holds for root): the message, and the old file unchanged.
TEST(ExportFailures, EveryFormatLeavesAnExistingFileAsItWas)
{
    ScopedFakeServices services;
    FixedClock clock({2026, 3, 7});
    SampleView sample;
    SampleTower& tower = sample.tower;
    ASSERT_NE(tower.config, nullptr);
    C3DPlot& plot = sample.plot;
    const ExportView view = MakeExportView(sample.state, plot);
    Scratch scratch;
    // This local type hides the Format function for the rest of the test.
    struct Format {
        const char* name;
        std::function<void(const std::string&)> write;
        const char* messageStart;
    };
    // The writers fail in different ways: IGES shows a message and returns nothing, DXF and the
    // joint files return false after their message, and the SAP 2000 export throws. Its wrapper
    // shows the exception's text, so that one check of the messages fits all seven.
    const Format formats[] = {
        {"a.igs", [&](const std::string& p) { CCreateIGSFile(p, &view, tower.config).Write2D(); },
         "IGS file creation failed - could not create file."},
        {"b.igs", [&](const std::string& p) { CCreateIGSFile(p, &view, tower.config).Write3D(); },
         "IGS file creation failed - could not create file."},
        {"a.dxf", [&](const std::string& p) { EXPECT_FALSE(WriteDxfFile(p, &plot, false)); },
         "DXF file creation failed - "},
        {"b.dxf", [&](const std::string& p) { EXPECT_FALSE(WriteDxfFile(p, &plot, true)); },
         "DXF file creation failed - "},
        {"a.s2k",
         [&](const std::string& p) {
             try {
                 ExportSap2000(&tower.model, 1, p);
                 ADD_FAILURE() << "reported as created";
             } catch (const CQuarbError& e) {
                 ShowMessage("%s", e.what());
             }
         },
         "Error - the SAP 2000 file could not be written. "},
        {"a.jmd", [&](const std::string& p) { EXPECT_FALSE(WriteJointMemberFile(tower.config, p, {})); },
         "Failed to export joint member data - could not open file. "},
        {"a.dat", [&](const std::string& p) { EXPECT_FALSE(WriteWokel3DFile(tower.config, p, {})); },
         "Failed to export joint member data - could not open file. "},
    };
    for (const Format& f : formats) {
        SCOPED_TRACE(f.name);
        services.messages.shown.clear();
        const fs::path target = scratch.dir / f.name;
        WriteBytes(target, "old contents\r\n");
        {
            // While this object lives, the write step fails as if the disk were full. The inner
            // braces end it before the missing folder is tried, so that case fails by its own
            // cause.
            ScopedWriteFailure failure(SafeWriteStep::Write, ENOSPC);
            f.write(target.string());
        }
        EXPECT_EQ(ReadBytes(target), "old contents\r\n");
        const auto texts = services.messages.Texts();
        // One message for each failure: neither silence nor a second report from a caller.
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].rfind(f.messageStart, 0), 0u) << texts[0];
        // The system's reason must follow the fixed beginning.
        EXPECT_GT(texts[0].size(), std::string(f.messageStart).size()) << "no reason given";
        // A target in a missing folder: no file appears.
        const fs::path missing = scratch.dir / "missing" / f.name;
        f.write(missing.string());
        EXPECT_FALSE(fs::exists(missing));
    }
    // A failed joints-and-members or Wokel3D export opens nothing.
    EXPECT_TRUE(services.shell.opened.empty());
    // The fallback to a text editor must not run either.
    EXPECT_TRUE(services.shell.started.empty());
}

TEST(ExportFailures, IgesRefusesBeforeWritingAnything)
{
    ScopedFakeServices services;
    FixedClock clock({2026, 3, 7});
    SampleTower tower;
    ASSERT_NE(tower.config, nullptr);
    ExportView view;
    Scratch scratch;
    const fs::path path = scratch.dir / "t.igs";
    CCreateIGSFile(path.string(), &view, nullptr).Write3D();
    CCreateIGSFile(path.string(), nullptr, tower.config).Write2D();
    // A clearance line 12000 feet out does not fit the column: refused, named.
    view.clearanceLines = {{0, 0, 0, 12000.0 * 12, 0, 0}};
    // 12000.000 feet takes nine characters and the X column has eight. The check comes before the
    // file is created, so after all three attempts the path must still be free.
    CCreateIGSFile(path.string(), &view, tower.config).Write3D();
    EXPECT_FALSE(fs::exists(path));
    const auto texts = services.messages.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], "IGS file creation failed - invalid pointer to Configuration Data.");
    EXPECT_EQ(texts[1], "IGS file creation failed - invalid pointer to View Data.");
    EXPECT_NE(texts[2].find("12000.000"), std::string::npos) << texts[2];
    // A coordinate of 1e300 is named in powers of ten, not as 301 digits.
    services.messages.shown.clear();
    view.clearanceLines = {{0, 0, 0, 12e300, 0, 0}};
    CCreateIGSFile(path.string(), &view, tower.config).Write3D();
    EXPECT_FALSE(fs::exists(path));
    ASSERT_EQ(services.messages.Texts().size(), 1u);
    EXPECT_EQ(services.messages.Texts()[0],
              "IGS file creation failed - the coordinate 1e+300 is too large for its column; no file was written.");
    // The widest values that fit: 9999.999 and -999.999 in X and Y, -9999.999
    // and 99999.999 in Z.
    EXPECT_NO_THROW(BuildIgesText({{9999.999, -999.999, -9999.999, 0, 0, 99999.999}}, true, "260307"));
    EXPECT_THROW(BuildIgesText({{0, -1000.0, 0, 0, 0, 0}}, true, "260307"), CQuarbError);
    EXPECT_THROW(BuildIgesText({{0, 0, 0, 0, 0, -100000.0}}, true, "260307"), CQuarbError);
}

// A joint whose coordinate is no finite number (a far-off joint's overflow):
// every format refuses with a message instead of writing "inf" or "nan".
TEST(ExportFailures, NoFormatWritesACoordinateThatIsNoNumber)
{
    // HUGE_VAL is infinity here, so both signs of it and a NaN are tried. The sample is built anew
    // in each round because its joint is spoiled.
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        ScopedFakeServices services;
        FixedClock clock({2026, 3, 7});
        SampleView sample;
        SampleTower& tower = sample.tower;
        ASSERT_NE(tower.config, nullptr);
        // An end of member 1 is used because the exports take joints from members; a joint without
        // a member might not reach every format.
        CJoint* joint = tower.config->GetJoint(tower.config->Members.Get(1)->JtA);
        ASSERT_NE(joint, nullptr);
        joint->Y = bad;
        // The view's own plot drawn again with the joint's new place.
        sample.state.UpdatePlotData();
        C3DPlot& plot = sample.plot;
        // The 2D writers read projected coordinates, so the bad value reaches them only after the
        // plot has been filled and projected again.
        plot.Project();
        const ExportView view = MakeExportView(sample.state, plot);
        Scratch scratch;
        struct Format {
            const char* name;
            std::function<void(const std::string&)> write;
        };
        const Format formats[] = {
            {"a.igs", [&](const std::string& p) { CCreateIGSFile(p, &view, tower.config).Write2D(); }},
            {"b.igs", [&](const std::string& p) { CCreateIGSFile(p, &view, tower.config).Write3D(); }},
            {"a.dxf", [&](const std::string& p) { EXPECT_FALSE(WriteDxfFile(p, &plot, false)); }},
            {"b.dxf", [&](const std::string& p) { EXPECT_FALSE(WriteDxfFile(p, &plot, true)); }},
            {"a.s2k",
             [&](const std::string& p) {
                 try {
                     ExportSap2000(&tower.model, 1, p);
                     ADD_FAILURE() << "reported as created";
                 } catch (const CQuarbError& e) {
                     ShowMessage("%s", e.what());
                 }
             }},
            {"a.jmd", [&](const std::string& p) { EXPECT_FALSE(WriteJointMemberFile(tower.config, p, {})); }},
            {"a.dat", [&](const std::string& p) { EXPECT_FALSE(WriteWokel3DFile(tower.config, p, {})); }},
        };
        for (const Format& f : formats) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(bad));
            services.messages.shown.clear();
            const fs::path target = scratch.dir / f.name;
            f.write(target.string());
            // No file stood here before, so this also shows that no partly written one is left
            // behind.
            EXPECT_FALSE(fs::exists(target));
            const auto texts = services.messages.Texts();
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_NE(texts[0].find("no finite number"), std::string::npos) << texts[0];
        }
        EXPECT_TRUE(services.shell.opened.empty());
    }
}

TEST(ExportFailures, ExportedFileOpensWithShellThenEditorThenMessage)
{
    ScopedFakeServices services;
    DisplayExportedFile("/tmp/a.jmd", "jmd");
    EXPECT_EQ(services.shell.opened, std::vector<std::string>{"/tmp/a.jmd"});
    EXPECT_TRUE(services.shell.started.empty());
    services.shell.openResult = false;
    // The editor's path and the file name below both contain a space. Each must arrive as one
    // whole argument, so the command may not be split at spaces.
    services.profile.WriteString(kTextEditorSection, kTextEditorName, "/usr/bin/my editor");
    DisplayExportedFile("/tmp/b c.dat", "Wokel3D");
    ASSERT_EQ(services.shell.started.size(), 1u);
    EXPECT_EQ(services.shell.started[0], (std::vector<std::string>{"/usr/bin/my editor", "/tmp/b c.dat"}));
    EXPECT_TRUE(services.messages.Texts().empty());
    // With the shell and the editor both failing, the message is the last resort. It names the
    // kind of file passed as the second argument, not the path.
    services.shell.startResult = false;
    DisplayExportedFile("/tmp/b.dat", "Wokel3D");
    EXPECT_EQ(services.messages.Texts(),
              std::vector<std::string>{"The exported data could not be displayed. Please verify that the "
                                       "\"Wokel3D\" file extension has been associated with a text file viewer."});
}
