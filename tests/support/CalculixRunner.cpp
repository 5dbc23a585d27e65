/*
 * Writes a truss or frame model as a CalculiX input deck, runs ccx on it as a child process and
 * reads the printed node tables back into maps keyed by node number. RunCalculix drives the steps
 * in order: WriteInput, RunProgram, then ParseBlock for each table heading found in the .dat file.
 * The number WriteInput returns is carried through to ParseBlock, which uses it to drop the nodes
 * that were added along frame members. Deck, log and results share one folder and one base name.
 */
#include "support/CalculixRunner.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* kCcx = "/usr/bin/ccx";

// Gives the child's exit code, or -1 when it could not be started or was ended by a signal. argv
// must not be empty, and argv[0] must be a path, since posix_spawn does not search PATH.
int RunProgram(const std::vector<std::string>& argv, const std::string& dir, const std::string& logPath)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child carries out these actions in the order they are added. The log is opened before
    // the change of folder, so a relative logPath is still taken from the caller's folder; stderr
    // is then pointed at the same open log.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // The pointers lead into argv's own strings, so argv must stay unchanged until the spawn
    // returns. The closing null marks the end of the list.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -1;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Writes the input deck; returns the first number given to an intermediate node.
int WriteInput(const CcxModel& m, std::ostream& out)
{
    // 17 significant digits carry a double through text without loss.
    out.precision(17);
    out << "*NODE, NSET=NALL\n";
    std::map<int, CcxNode> byId;
    for (const auto& n : m.nodes) {
        out << n.id << ", " << n.x << ", " << n.y << ", " << n.z << "\n";
        byId[n.id] = n;
    }
    // A truss member stays whole: collinear two-node bars joined at a pin would have no sideways
    // stiffness there. For a frame, a count below 1 is taken as 1.
    const int segments = m.frame ? std::max(1, m.segmentsPerFrameMember) : 1;
    // Intermediate nodes and elements are numbered after the caller's (CalculiX sizes
    // its arrays by the largest number, so the numbers stay dense).
    int maxNode = 0, maxElement = 0;
    for (const auto& n : m.nodes) maxNode = std::max(maxNode, n.id);
    for (const auto& e : m.elements) maxElement = std::max(maxElement, e.id);
    int nextNode = maxNode + 1;
    std::map<int, std::vector<int>> chains; // element -> node ids along it
    // The new nodes must be written before the first *ELEMENT card, while the *NODE block is still
    // open, so the chains are kept for a second pass. An element naming an unknown node makes at()
    // throw.
    for (const auto& e : m.elements) {
        std::vector<int> chain{e.a};
        const CcxNode& A = byId.at(e.a);
        const CcxNode& B = byId.at(e.b);
        // With 4 segments from x = 0 to x = 120, t is 0.25, 0.5 and 0.75, giving x = 30, 60 and
        // 90. If the largest node number is 2, the chain from 1 to 2 reads 1, 3, 4, 5, 2.
        for (int k = 1; k < segments; ++k) {
            const double t = static_cast<double>(k) / segments;
            out << nextNode << ", " << A.x + t * (B.x - A.x) << ", " << A.y + t * (B.y - A.y) << ", "
                << A.z + t * (B.z - A.z) << "\n";
            chain.push_back(nextNode++);
        }
        chain.push_back(e.b);
        chains[e.id] = chain;
    }
    int nextElement = maxElement + 1;
    for (const auto& e : m.elements) {
        out << "*ELEMENT, TYPE=" << (m.frame ? "B31" : "T3D2") << ", ELSET=E" << e.id << "\n";
        const auto& chain = chains[e.id];
        // The first piece keeps the caller's element number and the others count on from the
        // largest. All pieces fall in the set E<id>, so one material and one section card serve
        // the whole member.
        for (std::size_t k = 0; k + 1 < chain.size(); ++k)
            out << (k == 0 ? e.id : nextElement++) << ", " << chain[k] << ", " << chain[k + 1] << "\n";
        out << "*MATERIAL, NAME=M" << e.id << "\n*ELASTIC\n" << e.E << ", ";
        // Poisson's ratio from G where the frame needs torsion; any value for a truss.
        double nu = (m.frame && e.G > 0) ? e.E / (2 * e.G) - 1.0 : 0.3;
        // This is G = E / (2(1 + nu)) solved for nu: E = 29000 and G = 11200 give about 0.295.
        out << nu << "\n";
        if (m.frame) {
            out << "*BEAM SECTION, ELSET=E" << e.id << ", MATERIAL=M" << e.id << ", SECTION=RECT\n"
                << e.thickness1 << ", " << e.thickness2 << "\n"
                << e.orientation[0] << ", " << e.orientation[1] << ", " << e.orientation[2] << "\n";
        } else {
            out << "*SOLID SECTION, ELSET=E" << e.id << ", MATERIAL=M" << e.id << "\n" << e.area << "\n";
        }
    }
    out << "*BOUNDARY\n";
    for (const auto& s : m.supports)
        out << s.node << ", " << s.firstDof << ", " << s.lastDof << ", " << s.value << "\n";
    out << "*STEP\n*STATIC\n";
    if (!m.loads.empty()) {
        out << "*CLOAD\n";
        for (const auto& l : m.loads) out << l.node << ", " << l.dof << ", " << l.value << "\n";
    }
    // NALL also holds the intermediate nodes, because they were written under the same *NODE card;
    // ParseBlock filters them out again.
    out << "*NODE PRINT, NSET=NALL\nU, RF\n*END STEP\n";
    return maxNode + 1;
}

// Reads rows from just below a heading until one is not a node number and three values, such as
// the blank line after the table. That last line is consumed too. A node met again in a later
// table overwrites its earlier values.
bool ParseBlock(std::istream& in, int firstIntermediateNode, std::map<int, std::array<double, 3>>& into)
{
    std::string line;
    std::getline(in, line); // blank line after the heading
    while (std::getline(in, line)) {
        std::istringstream row(line);
        int id;
        std::array<double, 3> v{};
        if (!(row >> id >> v[0] >> v[1] >> v[2])) break;
        if (id < firstIntermediateNode) into[id] = v; // intermediate nodes of subdivided members are not reported
    }
    return true;
}

} // namespace

bool CalculixAvailable() { return access(kCcx, X_OK) == 0; }

std::optional<CcxResult> RunCalculix(const CcxModel& model, const std::string& dir, const std::string& name,
                                     std::string* error)
{
    std::filesystem::create_directories(dir);
    int firstIntermediateNode = 0;
    {
        // The inner scope closes the stream, so the deck is fully on disk before ccx opens it.
        std::ofstream inp(dir + "/" + name + ".inp");
        firstIntermediateNode = WriteInput(model, inp);
    }
    // ccx takes the job name without its extension and works in dir, so its output files land
    // beside the deck.
    int rc = RunProgram({kCcx, name}, dir, dir + "/" + name + ".log");
    std::ifstream dat(dir + "/" + name + ".dat");
    if (rc != 0 || !dat) {
        if (error) *error = "ccx failed (exit " + std::to_string(rc) + "), see " + dir + "/" + name + ".log";
        return std::nullopt;
    }
    CcxResult result;
    std::string line;
    while (std::getline(dat, line)) {
        // ParseBlock advances this same stream, so the search for the next heading resumes after
        // the rows it has read.
        if (line.find("displacements (vx,vy,vz)") != std::string::npos) ParseBlock(dat, firstIntermediateNode, result.displacement);
        else if (line.find("forces (fx,fy,fz)") != std::string::npos) ParseBlock(dat, firstIntermediateNode, result.reaction);
    }
    return result;
}
