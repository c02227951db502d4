#pragma once
// The compiled form of an expression: nodes in one array, children by index.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/expression.h"
#include "platform/runtime/core/expression_value.h"

namespace krv {

enum class ExpressionOp {
    Constant, Name,
    Negate, Not,
    Or, And,
    Equal, NotEqual, Less, Greater, LessEqual, GreaterEqual, EqualNoCase,
    Concat, Add, Subtract, Multiply, Divide, Modulo,
    Upper, Lower, Clip, Sub, Instring, Len, Int, Abs, Today,
};

struct ExpressionNode {
    ExpressionOp op = ExpressionOp::Constant;
    int args[4] = {-1, -1, -1, -1};  // child nodes; unused ones are -1
    ExpressionValue constant;         // Constant
    std::shared_ptr<const Binding> binding;  // Name
    std::string name;                         // Name, as written
};

// Parses `text` into `nodes` and returns the root's index, or -1 with `error` filled in.
int parseExpression(std::string_view text, const Bindings& bindings, std::vector<ExpressionNode>& nodes,
                    ExpressionError& error);

}  // namespace krv
