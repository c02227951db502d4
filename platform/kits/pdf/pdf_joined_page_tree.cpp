#include "platform/kits/pdf/pdf_joined_page_tree.h"

#include <string>

namespace krv::pdf {
namespace {

// Kids of one node: small nodes for a reader to take in, few levels for a large file
// (three levels hold 32,768 pages).
constexpr std::size_t kKidsPerNode = 32;

std::string pagesNode(const std::vector<std::uint32_t>& kids, std::uint64_t pages, std::uint32_t parent) {
    std::string text = "<< /Type /Pages";
    if (parent != 0) text += "\n   /Parent " + std::to_string(parent) + " 0 R";
    text += "\n   /Kids [";
    for (std::uint32_t kid : kids) text += " " + std::to_string(kid) + " 0 R";
    text += " ]\n   /Count " + std::to_string(pages) + "\n>>\nendobj\n";
    return text;
}

}  // namespace

std::uint32_t JoinedPageTree::add(std::uint32_t page) { return addKid(0, page, 1); }

std::uint32_t JoinedPageTree::addKid(std::size_t level, std::uint32_t kid, std::uint64_t pages) {
    if (levels_.size() == level) levels_.emplace_back();
    Node& node = levels_[level];
    if (node.number == 0) node.number = file_.newNumber();
    node.kids.push_back(kid);
    node.pages += pages;
    const std::uint32_t number = node.number;
    if (node.kids.size() == kKidsPerNode) writeNode(level, addKid(level + 1, number, node.pages));
    return number;
}

void JoinedPageTree::writeNode(std::size_t level, std::uint32_t parent) {
    Node& node = levels_[level];
    file_.beginObject(node.number);
    file_.write(pagesNode(node.kids, node.pages, parent));
    node = Node{};
}

void JoinedPageTree::finish() {
    // A node being filled goes into the one above it, which may fill it in turn; the node
    // of the top level goes under the root.
    for (std::size_t level = 0; level + 1 < levels_.size(); ++level) {
        const Node& node = levels_[level];
        if (!node.kids.empty()) writeNode(level, addKid(level + 1, node.number, node.pages));
    }
    std::vector<std::uint32_t> top;
    std::uint64_t pages = 0;
    if (!levels_.empty()) {
        top.push_back(levels_.back().number);
        pages = levels_.back().pages;
        writeNode(levels_.size() - 1, JoinedFile::kPageTree);
    }
    file_.beginObject(JoinedFile::kPageTree);
    file_.write(pagesNode(top, pages, 0));
}

}  // namespace krv::pdf
