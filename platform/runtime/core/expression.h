#pragma once
// Expressions over bound names, compiled once and evaluated many times (a list filter runs
// for every row). The language:
//   numbers (12, 2.50), texts ('it''s' or "say ""hi"""), bound names (INM:ItemID),
//   parentheses, unary - and +, * / %, + -, & (joins texts),
//   = <> < > <= >= and ~= (equal without regard to case), NOT, AND, OR
//   (from the tightest binding to the loosest), and the functions UPPER(t), LOWER(t),
//   CLIP(t), SUB(t,start,length), INSTRING(needle,text[,step[,start]]), LEN(t), INT(n),
//   ABS(n) and TODAY().
// Numbers compare by value, texts without their trailing blanks; a text that reads as a
// number compares with a number by value, any other text compares with the number's text.
// Keywords, functions and names are matched without regard to case.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/core/bindings.h"
#include "platform/runtime/core/expression_value.h"

namespace krv {

struct ExpressionError {
    int code = 0;            // 800 malformed, 801 unknown name or function; 0 when compiled
    std::size_t position = 0;  // 1-based character position of the fault
    std::string message;     // what was found and what was expected there
};

struct ExpressionNode;

class Expression {
public:
    Expression();
    ~Expression();
    Expression(const Expression&);
    Expression(Expression&&) noexcept;
    Expression& operator=(const Expression&);
    Expression& operator=(Expression&&) noexcept;

    // Names are looked up in `bindings` now; a name bound later is not seen.
    static Expression compile(std::string_view text, const Bindings& bindings = Bindings::current());

    bool ok() const { return root_ >= 0; }
    const ExpressionError& error() const { return error_; }
    const std::string& text() const { return text_; }

    // The value with the bound variables as they are now (integer 0 when not compiled).
    ExpressionValue evaluate() const;
    // Whether the value is true, without copying any text: the form filters use.
    bool isTrue() const;

    // For code that translates an expression (see expression_node.h): the compiled nodes,
    // the root's index, and the value of the sub-expression at `node` as it is now.
    const std::vector<ExpressionNode>& nodes() const { return nodes_; }
    int root() const { return root_; }
    ExpressionValue evaluate(int node) const;

private:
    std::string text_;
    std::vector<ExpressionNode> nodes_;
    int root_ = -1;
    ExpressionError error_;
};

// The runtime's one-shot evaluation: the value of `text` over the thread's bindings as
// text. A malformed expression gives blank and sets the thread's error (code and message).
std::string evaluate(std::string_view text);

}  // namespace krv
