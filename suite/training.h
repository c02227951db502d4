#pragma once
// PLAYTRAINING (krvmisc.h) plays "Training\<topic>.mp4" of the program folder (the current
// folder) with the document opener.
#include <string>
#include <string_view>

namespace krv::suite {

// The module path of a topic's training video.
std::string trainingVideo(std::string_view topic);

}  // namespace krv::suite
