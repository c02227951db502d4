// Reads an expression's text into its compiled nodes (recursive descent, one level per
// precedence step).
#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <string>

#include "platform/runtime/core/ascii_text.h"
#include "platform/runtime/core/expression_node.h"
#include "platform/runtime/core/fixed_string.h"
#include "platform/runtime/core/thread_error.h"

namespace krv {

namespace {

// End marks both the end of the text and a freshly reset token.
enum class TokenKind { Number, Text, Name, LeftParen, RightParen, Comma, Operator, End };

// text is a view into the parsed text, so a Text token's text includes its quotes. value is filled
// only for Text tokens, with each doubled quote reduced to one.
struct Token {
    TokenKind kind = TokenKind::End;
    std::string_view text;   // as written
    std::size_t position = 0;  // 1-based
    std::string value;       // a text literal without its quotes
};

// parseCall checks the number of arguments found against minArgs and maxArgs.
struct FunctionInfo {
    std::string_view name;
    ExpressionOp op;
    int minArgs;
    int maxArgs;
};

// parseCall looks names up here after upper-casing them, so the names are written in capitals.
constexpr FunctionInfo functions[] = {
    {"UPPER", ExpressionOp::Upper, 1, 1},       {"LOWER", ExpressionOp::Lower, 1, 1},
    {"CLIP", ExpressionOp::Clip, 1, 1},         {"SUB", ExpressionOp::Sub, 3, 3},
    {"INSTRING", ExpressionOp::Instring, 2, 4}, {"LEN", ExpressionOp::Len, 1, 1},
    {"INT", ExpressionOp::Int, 1, 1},           {"ABS", ExpressionOp::Abs, 1, 1},
    {"TODAY", ExpressionOp::Today, 0, 0},
};

struct BinaryInfo {
    std::string_view symbol;
    ExpressionOp op;
};

// Matched against the whole token text. advance already reads "<=" and "<>" as single tokens.
constexpr BinaryInfo comparisons[] = {
    {"=", ExpressionOp::Equal},      {"<>", ExpressionOp::NotEqual},      {"<", ExpressionOp::Less},
    {">", ExpressionOp::Greater},    {"<=", ExpressionOp::LessEqual},     {">=", ExpressionOp::GreaterEqual},
    {"~=", ExpressionOp::EqualNoCase},
};
constexpr BinaryInfo additions[] = {{"+", ExpressionOp::Add}, {"-", ExpressionOp::Subtract}};
constexpr BinaryInfo multiplications[] = {
    {"*", ExpressionOp::Multiply}, {"/", ExpressionOp::Divide}, {"%", ExpressionOp::Modulo}};
constexpr BinaryInfo concatenations[] = {{"&", ExpressionOp::Concat}};

// Limits the parser's own recursion. The count rises on entry to parseOr (once per parenthesis or
// function argument), to each NOT, to each unary sign and to each function call. The 101st nested
// level fails.
constexpr int maxDepth = 100;
// Evaluation recurses once per level of the compiled tree, and a chain such as 1+1+1+...
// is as tall as it has operators: taller trees are refused so that no expression can
// exhaust the stack.
constexpr int maxHeight = 1000;

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// ':' may follow the first character, so a prefixed name such as INM:ItemID is one Name token.
bool isNamePart(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':'; }

// Keeps one token of lookahead in token_. Each parse function starts with token_ on its first
// token and leaves token_ on the first token after what it read. It returns a node index, or -1
// once error_ holds the fault.
class Parser {
public:
    Parser(std::string_view text, const Bindings& bindings, std::vector<ExpressionNode>& nodes,
           ExpressionError& error)
        : text_(text), bindings_(bindings), nodes_(nodes), error_(error) {}

    int parse() {
        // The first advance loads the lookahead.
        if (!advance()) return -1;
        if (token_.kind == TokenKind::End) return fail(errors::badExpression, 1, "the expression is empty");
        int root = parseOr();
        if (root < 0) return -1;
        // Anything left after a complete expression is an error: in "1 2", the 2 is reported.
        if (token_.kind != TokenKind::End) return expected("an operator or the end of the expression");
        return root;
    }

private:
    // --- tokens ---

    bool advance() {
        while (offset_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[offset_]))) ++offset_;
        token_ = Token{};
        // When the text ends after blanks, position points one past the last character, and the
        // message reports that place for the end.
        token_.position = offset_ + 1;
        if (offset_ >= text_.size()) return true;
        const std::size_t start = offset_;
        const char c = text_[offset_];
        // A number may start with '.' only when a digit follows: ".5" is a number, while a lone
        // "." is an unexpected character.
        if (isAsciiDigit(c) || (c == '.' && offset_ + 1 < text_.size() && isAsciiDigit(text_[offset_ + 1]))) {
            while (offset_ < text_.size() && isAsciiDigit(text_[offset_])) ++offset_;
            // The fraction is taken only when a digit follows the '.', so "12." reads 12 and the
            // '.' then fails as an unexpected character.
            if (offset_ + 1 < text_.size() && text_[offset_] == '.' && isAsciiDigit(text_[offset_ + 1])) {
                ++offset_;
                while (offset_ < text_.size() && isAsciiDigit(text_[offset_])) ++offset_;
            }
            token_.kind = TokenKind::Number;
        } else if (c == '\'' || c == '"') {
            if (!readText(c)) return false;
            token_.kind = TokenKind::Text;
        } else if (isNameStart(c)) {
            while (offset_ < text_.size() && isNamePart(text_[offset_])) ++offset_;
            token_.kind = TokenKind::Name;
        } else if (c == '(' || c == ')' || c == ',') {
            ++offset_;
            token_.kind = c == '(' ? TokenKind::LeftParen : c == ')' ? TokenKind::RightParen : TokenKind::Comma;
        } else {
            std::string_view rest = text_.substr(offset_);
            // The two-character symbols come before their one-character prefixes, so "<>" is not
            // read as "<" followed by ">".
            for (std::string_view symbol : {"<>", "<=", ">=", "~=", "=", "<", ">", "+", "-", "*", "/", "%", "&"}) {
                if (rest.starts_with(symbol)) {
                    offset_ += symbol.size();
                    token_.kind = TokenKind::Operator;
                    break;
                }
            }
            if (token_.kind != TokenKind::Operator) {
                fail(errors::badExpression, token_.position,
                     "unexpected character '" + std::string(1, c) + "'");
                return false;
            }
        }
        token_.text = text_.substr(start, offset_ - start);
        return true;
    }

    // A quoted text; a doubled quote stands for one.
    bool readText(char quote) {
        // Skips the opening quote. The closing quote is consumed inside the loop.
        ++offset_;
        while (offset_ < text_.size()) {
            char c = text_[offset_++];
            if (c != quote) {
                token_.value += c;
            } else if (offset_ < text_.size() && text_[offset_] == quote) {
                token_.value += c;
                ++offset_;
            } else {
                return true;
            }
        }
        // The text ran out before a closing quote.
        fail(errors::badExpression, token_.position, "the text is not closed with " + std::string(1, quote));
        return false;
    }

    bool isKeyword(std::string_view word) const {
        // Compares the upper-cased token, so or, Or and OR are the same keyword.
        return token_.kind == TokenKind::Name && upper(token_.text) == word;
    }
    bool isOperator(std::string_view symbol) const {
        return token_.kind == TokenKind::Operator && token_.text == symbol;
    }

    // --- errors ---

    int fail(int code, std::size_t position, const std::string& message) {
        // Only the first fault is recorded. The later calls made while the parse unwinds keep the
        // message pointing at the original place.
        if (error_.code == 0) {
            error_.code = code;
            error_.position = position;
            error_.message = "Position " + std::to_string(position) + ": " + message;
        }
        return -1;
    }

    int expected(std::string_view what) {
        std::string found = token_.kind == TokenKind::End ? "the end of the expression"
                                                          : "'" + std::string(token_.text) + "'";
        return fail(errors::badExpression, token_.position, "expected " + std::string(what) + ", found " + found);
    }

    // --- nodes ---

    // A new node over `args`, or -1 when it would make the tree too tall.
    int add(ExpressionOp op, std::initializer_list<int> args = {}) {
        // A leaf has height 1, and each node is one more than its tallest child. For 1+2+3 the
        // leaves are 1, the first Add is 2 and the second is 3. Omitted arguments (-1) are
        // skipped.
        int height = 1;
        for (int arg : args) {
            if (arg >= 0) height = std::max(height, heights_[static_cast<std::size_t>(arg)] + 1);
        }
        if (height > maxHeight) {
            return fail(errors::badExpression, token_.position,
                        "the expression is too long: more than " + std::to_string(maxHeight) +
                            " operations depend on one another");
        }
        ExpressionNode& node = nodes_.emplace_back();
        node.op = op;
        // Copies as many indices as were given. The remaining args keep -1.
        std::copy(args.begin(), args.end(), node.args);
        heights_.push_back(height);
        return static_cast<int>(nodes_.size()) - 1;
    }

    // Decrements when its scope ends, on every return path, so the count stays right after an
    // early -1.
    struct Depth {
        explicit Depth(int& depth) : depth_(depth) { ++depth_; }
        ~Depth() { --depth_; }
        int& depth_;
    };

    bool tooDeep() {
        // Checked after Depth has already counted the current level.
        if (depth_ <= maxDepth) return false;
        fail(errors::badExpression, token_.position, "the expression is nested too deeply");
        return true;
    }

    // --- grammar ---

    int parseOr() {
        Depth depth(depth_);
        if (tooDeep()) return -1;
        int left = parseAnd();
        // The loop makes OR left-associative: a OR b OR c becomes (a OR b) OR c. The same holds
        // for AND and every binary level.
        while (left >= 0 && isKeyword("OR")) {
            if (!advance()) return -1;
            int right = parseAnd();
            if (right < 0) return -1;
            // add returns -1 when the tree would be too tall, and the loop condition then stops
            // with that -1.
            left = add(ExpressionOp::Or, {left, right});
        }
        return left;
    }

    int parseAnd() {
        int left = parseNot();
        while (left >= 0 && isKeyword("AND")) {
            if (!advance()) return -1;
            int right = parseNot();
            if (right < 0) return -1;
            left = add(ExpressionOp::And, {left, right});
        }
        return left;
    }

    int parseNot() {
        // NOT binds more loosely than the comparisons, so NOT a = b means NOT (a = b). Its
        // recursion accepts NOT NOT x.
        if (!isKeyword("NOT")) return parseComparison();
        Depth depth(depth_);
        if (tooDeep() || !advance()) return -1;
        int operand = parseNot();
        return operand < 0 ? -1 : add(ExpressionOp::Not, {operand});
    }

    template <std::size_t N>
    int parseBinary(const BinaryInfo (&table)[N], int (Parser::*operand)()) {
        int left = (this->*operand)();
        // Only this table's symbols are taken. Any other operator ends the loop and is left for a
        // looser level or for parse's end check.
        while (left >= 0 && token_.kind == TokenKind::Operator) {
            const BinaryInfo* match = nullptr;
            for (const BinaryInfo& info : table) {
                if (token_.text == info.symbol) match = &info;
            }
            if (!match) break;
            if (!advance()) return -1;
            int right = (this->*operand)();
            if (right < 0) return -1;
            left = add(match->op, {left, right});
        }
        return left;
    }

    // From loose to tight: comparisons, then &, then + and -, then * / %. Each level reads its
    // operands from the next tighter one, so 1+2&3 joins the texts of 3 and 3.
    int parseComparison() { return parseBinary(comparisons, &Parser::parseConcat); }
    int parseConcat() { return parseBinary(concatenations, &Parser::parseAdditive); }
    int parseAdditive() { return parseBinary(additions, &Parser::parseMultiplicative); }
    int parseMultiplicative() { return parseBinary(multiplications, &Parser::parseUnary); }

    int parseUnary() {
        // A unary + adds no node and returns its operand. Only - adds a Negate.
        if (!isOperator("-") && !isOperator("+")) return parsePrimary();
        const bool negate = isOperator("-");
        Depth depth(depth_);
        if (tooDeep() || !advance()) return -1;
        int operand = parseUnary();
        if (operand < 0 || !negate) return operand;
        return add(ExpressionOp::Negate, {operand});
    }

    int parsePrimary() {
        switch (token_.kind) {
            case TokenKind::Number: return parseNumber();
            case TokenKind::Text: {
                int node = add(ExpressionOp::Constant);
                // token_.value is moved out before advance resets token_.
                nodes_[node].constant = ExpressionValue::text(std::move(token_.value));
                return advance() ? node : -1;
            }
            case TokenKind::Name: return parseName();
            case TokenKind::LeftParen: {
                if (!advance()) return -1;
                int inner = parseOr();
                if (inner < 0) return -1;
                // A missing ')' is reported at the token found in its place.
                if (token_.kind != TokenKind::RightParen) return expected("')'");
                return advance() ? inner : -1;
            }
            default: return expected("a value");
        }
    }

    int parseNumber() {
        ExpressionValue value;
        long long whole = 0;
        // Tries a long long first: "12" is an integer. from_chars stops at the '.' of "2.50" and
        // cannot hold a number too big for long long, so those go to Decimal::parse. A number that
        // Decimal::parse also refuses is reported as too long.
        auto [end, status] = std::from_chars(token_.text.data(), token_.text.data() + token_.text.size(), whole);
        if (status == std::errc() && end == token_.text.data() + token_.text.size()) {
            value = ExpressionValue::integer(whole);
        } else if (auto decimal = Decimal::parse(token_.text)) {
            value = ExpressionValue::decimal(*decimal);
        } else {
            return fail(errors::badExpression, token_.position, "the number " + std::string(token_.text) + " is too long");
        }
        int node = add(ExpressionOp::Constant);
        nodes_[node].constant = value;
        return advance() ? node : -1;
    }

    int parseName() {
        // The keywords cannot serve as names, so "1 = AND" fails here as a missing value.
        if (isKeyword("AND") || isKeyword("OR") || isKeyword("NOT")) return expected("a value");
        // A copy is kept because advance overwrites token_.
        const Token name = token_;
        if (!advance()) return -1;
        // A name followed by '(' is a call. Any other name is looked up in the bindings now, while
        // the text is being compiled.
        if (token_.kind == TokenKind::LeftParen) return parseCall(name);
        auto binding = bindings_.find(name.text);
        if (!binding) {
            return fail(errors::unknownExpressionName, name.position, "unknown name '" + std::string(name.text) + "'");
        }
        int node = add(ExpressionOp::Name);
        nodes_[node].binding = std::move(binding);
        nodes_[node].name = name.text;
        return node;
    }

    int parseCall(const Token& name) {
        // Function names match without regard to case.
        const std::string wanted = upper(name.text);
        const FunctionInfo* function = nullptr;
        for (const FunctionInfo& info : functions) {
            if (info.name == wanted) function = &info;
        }
        if (!function) {
            return fail(errors::unknownExpressionName, name.position,
                        "unknown function '" + std::string(name.text) + "'");
        }
        Depth depth(depth_);
        if (tooDeep() || !advance()) return -1;
        int args[4] = {-1, -1, -1, -1};
        int count = 0;
        if (token_.kind != TokenKind::RightParen) {
            for (;;) {
                int arg = parseOr();
                if (arg < 0) return -1;
                // Every argument is counted, but only the first four are stored. The full count
                // appears in the error message.
                if (count < 4) args[count] = arg;
                ++count;
                if (token_.kind != TokenKind::Comma) break;
                if (!advance()) return -1;
            }
            if (token_.kind != TokenKind::RightParen) return expected("',' or ')'");
        }
        // SUB('abc',1) fails with "SUB takes 3 arguments, found 2", and INSTRING reports the range
        // "2 to 4". "argument" is singular only when maxArgs is 1.
        if (count < function->minArgs || count > function->maxArgs) {
            std::string range = function->minArgs == function->maxArgs
                                    ? std::to_string(function->minArgs)
                                    : std::to_string(function->minArgs) + " to " + std::to_string(function->maxArgs);
            return fail(errors::badExpression, name.position,
                        std::string(function->name) + " takes " + range + " argument" +
                            (function->maxArgs == 1 ? "" : "s") + ", found " + std::to_string(count));
        }
        // Consumes the ')' before the node is added.
        if (!advance()) return -1;
        return add(function->op, {args[0], args[1], args[2], args[3]});
    }

    std::string_view text_;
    const Bindings& bindings_;
    std::vector<ExpressionNode>& nodes_;
    ExpressionError& error_;
    std::size_t offset_ = 0;
    Token token_;
    int depth_ = 0;
    // Grows alongside nodes_, one entry for each node this parser adds.
    std::vector<int> heights_;  // of each node's subtree, by node index
};

}  // namespace

int parseExpression(std::string_view text, const Bindings& bindings, std::vector<ExpressionNode>& nodes,
                    ExpressionError& error) {
    // Resets the error so that fail records this parse's first fault. nodes are appended to, not
    // cleared.
    error = ExpressionError{};
    return Parser(text, bindings, nodes, error).parse();
}

}  // namespace krv
