#include "recording_parser.h"

#include <algorithm>

#include "recording_reader.h"

namespace tq560::recording {

std::variant<Recording, ParseError> parseRecording(std::istream& in) {
    Recording recording;
    std::string headerBoard;
    std::string callBoard;
    RecordingReader reader(in);
    for (Entry entry; reader.next(entry);) {
        Line& line = entry.line;
        switch (entry.kind) {
            case LineKind::Header:
                if (headerBoard.empty()) headerBoard = line.header.board;
                recording.sessions.push_back(
                    {std::move(line.header), line.version, entry.lineNumber});
                break;
            case LineKind::Step:
                recording.steps.push_back(line.step);
                break;
            case LineKind::Started:
                recording.unfinished.push_back({line.call, entry.lineNumber, 1});
                break;
            case LineKind::Call: {
                // The call that a started line announced has returned.
                auto& open = recording.unfinished;
                const auto announced = std::find_if(open.begin(), open.end(), [&](const auto& u) {
                    return u.call.thread == line.call.thread && u.call.timeNs == line.call.timeNs &&
                           u.call.function == line.call.function;
                });
                if (announced != open.end()) open.erase(announced);
                if (callBoard.empty() && line.call.written == Written::Text &&
                    line.call.result != -1) {
                    callBoard = line.call.text;
                }
                recording.calls.push_back({std::move(line.call), entry.lineNumber, entry.count});
                break;
            }
            default:
                break;
        }
    }
    if (reader.error()) return *reader.error();
    recording.board = headerBoard.empty() ? callBoard : headerBoard;
    return recording;
}

}  // namespace tq560::recording
