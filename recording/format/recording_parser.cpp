#include "recording_parser.h"

#include <algorithm>

#include "record_line.h"

namespace tq560::recording {

std::variant<Recording, ParseError> parseRecording(std::istream& in) {
    Recording recording;
    std::string headerBoard;
    std::string callBoard;
    bool lastIsCall = false;
    std::int64_t number = 0;
    for (std::string text; std::getline(in, text);) {
        ++number;
        std::string error;
        std::optional<Line> line = parseLine(text, error);
        if (!line) return ParseError{number, error};
        switch (line->kind) {
            case LineKind::Comment:
                break;
            case LineKind::Header:
                if (headerBoard.empty()) headerBoard = line->header.board;
                recording.sessions.push_back({std::move(line->header), line->version, number});
                lastIsCall = false;
                break;
            case LineKind::Repeat:
                if (!lastIsCall) return ParseError{number, "a repeat line without a call above it"};
                recording.calls.back().count += line->repeats;
                break;
            case LineKind::Started:
                recording.unfinished.push_back({line->call, number, 1});
                lastIsCall = false;
                break;
            case LineKind::Call: {
                // The call that a started line announced has returned.
                auto& open = recording.unfinished;
                const auto announced = std::find_if(open.begin(), open.end(), [&](const auto& u) {
                    return u.call.thread == line->call.thread &&
                           u.call.timeNs == line->call.timeNs &&
                           u.call.function == line->call.function;
                });
                if (announced != open.end()) open.erase(announced);
                if (callBoard.empty() && line->call.written == Written::Text &&
                    line->call.result == 0) {
                    callBoard = line->call.text;
                }
                recording.calls.push_back({std::move(line->call), number, 1});
                lastIsCall = true;
                break;
            }
        }
    }
    recording.board = headerBoard.empty() ? callBoard : headerBoard;
    return recording;
}

}  // namespace tq560::recording
