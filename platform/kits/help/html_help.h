#pragma once
// The HTML help kit. Each window keeps one help object holding its help file and topic;
// F1 (or a Help button) hands them to the help viewer, a sink that the front end reads.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

struct HelpRequest {
    std::string helpFile;  // module form, as the window gave it
    std::string topic;     // blank: the help file's contents page
    friend bool operator==(const HelpRequest&, const HelpRequest&) = default;
};

class HelpViewer {
public:
    void show(HelpRequest request);
    std::vector<HelpRequest> shown() const;  // in the order shown
    std::vector<HelpRequest> take();         // what was shown since the last take

private:
    mutable std::mutex mutex_;
    std::vector<HelpRequest> shown_;
};

HelpViewer& helpViewer();  // the process's viewer

class tagHTMLHelp {
public:
    // `option` is accepted as the windows pass it; it changes nothing here.
    void init(std::string_view helpFile, long option);
    void setTopic(std::string_view topic);  // Windows-1252 text, trailing blanks dropped
    const std::string& topic() const { return topic_; }
    // Shows the topic; does nothing before init or after kill.
    void showTopic() const;
    void kill();

private:
    bool active_ = false;
    std::string helpFile_;
    std::string topic_;
};

}  // namespace krv
