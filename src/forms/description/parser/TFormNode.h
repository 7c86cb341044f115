#pragma once

#include "TFormProperty.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A form description as the parser reads it and the builder builds it: one
// "object Name: ClassName" ... "end" block, its properties and inner objects in the order
// written. Line counts from 1 and is kept for the builder's error messages.
struct TFormNode
{
    TFormNode() = default;
    TFormNode(const TFormNode&) = delete;
    TFormNode& operator=(const TFormNode&) = delete;
    ~TFormNode();

    int Line = 0;
    std::string Name;
    std::string ClassName;
    std::vector<TFormProperty> Properties;
    std::vector<std::unique_ptr<TFormNode>> Children;
};

// The inner objects are freed from a list rather than each by its parent's destructor, so
// that however deep a tree is, freeing it takes no deeper stack than freeing one node.
inline TFormNode::~TFormNode()
{
    std::vector<std::unique_ptr<TFormNode>> pending = std::move(Children);
    while (!pending.empty()) {
        const std::unique_ptr<TFormNode> node = std::move(pending.back());
        pending.pop_back();
        for (auto& child : node->Children)
            pending.push_back(std::move(child));
        node->Children.clear(); // so that its own destructor finds nothing left to free
    }
}
