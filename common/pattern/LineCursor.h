#pragma once

#include <string>
#include <vector>

// Walks the lines of a file one by one, knowing the number of the line last taken, so a reader
// can name the line where a file goes wrong.
namespace hx::common {

class LineCursor {
public:
    explicit LineCursor(const std::vector<std::string>& lines) : lines_(lines) {}

    bool AtEnd() const { return next_ >= lines_.size(); }
    // Precondition: !AtEnd().
    const std::string& Peek() const { return lines_[next_]; }
    const std::string& Take() { return lines_[next_++]; }
    // 1-based number of the line last taken (0 before the first).
    int LineNumber() const { return static_cast<int>(next_); }
    // 1-based number of the line that Take() gives next.
    int NextLineNumber() const { return static_cast<int>(next_) + 1; }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

}  // namespace hx::common
