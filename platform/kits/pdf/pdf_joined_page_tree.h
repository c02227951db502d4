// The joined file's page tree, written while the pages are: the pages go, in order, into
// nodes of a few dozen kids, full nodes into nodes a level up, and so on, each node written
// as soon as it is full; the root over them all is written last. Only the one node being
// filled on each level is held, so however many pages the file gets the tree costs next to
// nothing, and no reader has to take in a node listing every page.
//
//     JoinedPageTree tree(joined);
//     const std::uint32_t parent = tree.add(pageNumber);   // the page's /Parent
//     ...
//     tree.finish();
#pragma once

#include <cstdint>
#include <vector>

#include "platform/kits/pdf/pdf_joined_file.h"

namespace krv::pdf {

class JoinedPageTree {
public:
    explicit JoinedPageTree(JoinedFile& file) : file_(file) {}

    // Puts the page numbered `page` after those added before; returns the number of the
    // node it goes under.
    std::uint32_t add(std::uint32_t page);
    // Writes the nodes still being filled and the root (JoinedFile::kPageTree).
    void finish();

private:
    struct Node {
        std::uint32_t number = 0;  // 0 until its first kid comes
        std::vector<std::uint32_t> kids;
        std::uint64_t pages = 0;
    };

    // Puts `kid`, over `pages` pages, into the node being filled on `level`; returns that
    // node's number.
    std::uint32_t addKid(std::size_t level, std::uint32_t kid, std::uint64_t pages);
    // Writes the node of `level` under `parent` and starts an empty one in its place.
    void writeNode(std::size_t level, std::uint32_t parent);

    JoinedFile& file_;
    std::vector<Node> levels_;  // levels_[0] holds pages, levels_[1] nodes of pages, ...
};

}  // namespace krv::pdf
