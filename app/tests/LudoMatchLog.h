#pragma once
// Reads a whole Ludo match out of what `mgp-games play --autoplay` printed:
// the reference server's account of the table (who sat where, every move
// with its capture, the result) and the module's board witness lines, so
// that a test can hold the board the module showed after each move against
// the server's board after the same move.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace app::testing {

class LudoMatchLog {
public:
    static constexpr int kTokens = 4;
    static constexpr int kYard = -1;

    struct Witnessed {
        std::int64_t move = 0;  // the number of moves the module had walked
        std::string board;      // "seat 0 [5,0,0,0] seat 2 [0,0,0,0]"
    };

    // `user` is the module's player: the table read is the one it sat at.
    static LudoMatchLog Read(const std::string& output, const std::string& user, bool classic) {
        LudoMatchLog log;
        const int start = classic ? kYard : 0;
        const std::regex satDown(R"(table ([\w-]+): seat (\d) \(([^)]*)\)(?: \(bot\))? sat down)");
        const std::regex moved(
            R"(table ([\w-]+): seat (\d) \([^)]*\) moved token (\d) from (-?\d+) to (-?\d+)(?:, capturing seat (\d) \([^)]*\)'s token (\d))?)");
        const std::regex result(R"(table ([\w-]+): result:(.*))");
        const std::regex witness(R"(LudoBoardWitness \|\| Board after move (\d+): (.*))");
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, satDown)) {
                if (log.table.empty() && m[3].str() == user)
                    log.table = m[1].str();
                if (m[1].str() == log.table || log.table.empty())
                    log.pending_[m[1].str()][std::stoi(m[2].str())].fill(start);
            } else if (std::regex_search(line, m, moved)) {
                log.Move(m, start);
            } else if (std::regex_search(line, m, result)) {
                if (m[1].str() == log.table)
                    log.result = m[2].str();
            } else if (std::regex_search(line, m, witness)) {
                log.witnessed.push_back({std::stoll(m[1].str()), m[2].str()});
            }
        }
        if (log.boards.empty() && !log.table.empty())
            log.boards.push_back(Text(log.pending_[log.table]));
        return log;
    }

    // The server's board after `moves` moves of the table (0: at the start),
    // written as the witness writes it.
    std::optional<std::string> ServerBoard(std::int64_t moves) const {
        if (moves < 0 || moves >= static_cast<std::int64_t>(boards.size()))
            return std::nullopt;
        return boards[static_cast<std::size_t>(moves)];
    }
    std::int64_t MoveCount() const { return static_cast<std::int64_t>(boards.size()) - 1; }

    std::string table;                 // the module's table
    std::vector<std::string> boards;   // the server's board after each move, from the start
    std::vector<Witnessed> witnessed;  // the module's lines
    std::vector<std::string> faults;   // server moves that do not follow from its own earlier ones
    std::optional<std::string> result;

private:
    using Board = std::map<int, std::array<int, kTokens>>;

    static std::string Text(const Board& board) {
        std::string text;
        for (const auto& [seat, boxes] : board) {
            text += (text.empty() ? "seat " : " seat ") + std::to_string(seat) + " [";
            for (int token = 0; token < kTokens; ++token)
                text += (token == 0 ? "" : ",") + std::to_string(boxes[static_cast<std::size_t>(token)]);
            text += "]";
        }
        return text;
    }

    void Move(const std::smatch& m, int start) {
        if (m[1].str() != table)
            return;
        Board& board = pending_[table];
        if (boards.empty())
            boards.push_back(Text(board));
        const int seat = std::stoi(m[2].str());
        const auto token = static_cast<std::size_t>(std::stoi(m[3].str()));
        const int from = std::stoi(m[4].str());
        if (!board.contains(seat) || board[seat][token] != from)
            faults.push_back("move " + std::to_string(boards.size()) + " starts from " + std::to_string(from));
        board[seat][token] = std::stoi(m[5].str());
        if (m[6].matched)
            board[std::stoi(m[6].str())][static_cast<std::size_t>(std::stoi(m[7].str()))] = start;
        boards.push_back(Text(board));
    }

    std::map<std::string, Board> pending_;
};

}  // namespace app::testing
