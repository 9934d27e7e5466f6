// The recursive-descent parser of macro sources (parser.h).
#include "parser.h"

#include <fstream>
#include <sstream>

#include "lexer.h"

namespace moxc {
namespace {

// Gives the folder that an include line searches first. A path without a slash gives ".", so
// "a.mox" including "b.mox" tries "./b.mox"; "/a.mox" gives an empty folder, and the caller's
// added slash makes that "/b.mox".
std::string DirOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// How deep statements and expressions may nest (blocks, brackets, calls, unary operators and
// postfix steps together): the parser and the code generator descend once per level, so a
// bound keeps hostile sources from overflowing the stack. Chains of binary operators are
// flat and not bounded.
constexpr int kMaxNesting = 200;

// Parses one file's tokens into a ModuleAst that it shares with the parsers of the files it
// includes. Run takes one declaration per pass, and TopLine picks the method by the leading
// keyword. Function bodies go through Body and Statement, and expressions descend from Expression
// to Primary, one method per precedence level. Each method starts at the first token it needs and
// leaves the position just after the last one it used; errors are thrown, so no method returns a
// partial result.
class Parser {
 public:
  // `includeDirs` and `module` are kept by reference and by pointer, so both must outlive the
  // parser. `depth` is 0 for the module's own source and one more for each include level.
  Parser(const SourceFile& source, const std::vector<std::string>& includeDirs, ModuleAst* module,
         bool isInclude, int depth)
      : file_(source.path),
        toks_(Tokenize(source.path, source.text)),
        includeDirs_(includeDirs),
        m_(module),
        isInclude_(isInclude),
        depth_(depth) {}

  void Run() {
    for (;;) {
      SkipNewlines();
      if (Peek().kind == Tok::kEnd) break;
      TopLine();
    }
  }

 private:
  // One level of nesting, held while its construct is parsed.
  class Nest {
   public:
    // The count goes up before the test, so level 200 is accepted and level 201 is refused.
    explicit Nest(Parser* p) : p_(p) {
      if (++p_->nesting_ > kMaxNesting)
        p_->Error("nested more than " + std::to_string(kMaxNesting) + " deep");
    }
    ~Nest() { --p_->nesting_; }
    // A copy would lower the count a second time in its destructor, so copying is ruled out.
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

   private:
    Parser* p_;
  };

  // ---- Tokens ----
  const Token& Peek(size_t ahead = 0) const {
    // Clamped to the last token, so looking past the end sees that token again. The token list
    // must not be empty, or size() - 1 would wrap round.
    return toks_[std::min(pos_ + ahead, toks_.size() - 1)];
  }
  // The last token is returned but never passed, so the position stays in range however often this
  // is called. The reference stays valid for the parser's life, because toks_ does not change
  // after construction.
  const Token& Next() { return toks_[pos_ < toks_.size() - 1 ? pos_++ : pos_]; }
  int Line() const { return Peek().line; }
  SourcePos At() const { return {file_, Line()}; }
  // Reports the line of the next unread token. Checks made after a whole construct was read call
  // Fail with a saved line instead, since the position may have moved on by then.
  [[noreturn]] void Error(const std::string& message) const { Fail(At(), message); }

  bool IsPunct(const char* p) const { return Peek().kind == Tok::kPunct && Peek().text == p; }
  bool IsKeyword(const char* k) const { return Peek().kind == Tok::kKeyword && Peek().text == k; }
  bool AcceptPunct(const char* p) {
    if (!IsPunct(p)) return false;
    Next();
    return true;
  }
  bool AcceptKeyword(const char* k) {
    if (!IsKeyword(k)) return false;
    Next();
    return true;
  }
  void ExpectPunct(const char* p) {
    if (!AcceptPunct(p)) Error(std::string("expected '") + p + "'" + Found());
  }
  // Keywords are matched in upper case but shown in lower case, so a missing END reads "expected
  // 'end'".
  void ExpectKeyword(const char* k) {
    if (!AcceptKeyword(k)) Error(std::string("expected '") + Lower(k) + "'" + Found());
  }
  // The tail of an "expected ..." message, with its own leading space or comma, as in "expected
  // ')' before the end of the line" or "expected 'to', found 'x'".
  std::string Found() const {
    const Token& t = Peek();
    switch (t.kind) {
      case Tok::kNewline:
        return " before the end of the line";
      case Tok::kEnd:
        return " before the end of the file";
      case Tok::kString:
        return ", found a text";
      default:
        return ", found '" + (t.raw.empty() ? t.text : t.raw) + "'";
    }
  }
  static std::string Lower(std::string s) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  }
  std::string ExpectName(const char* what) {
    if (Peek().kind != Tok::kName) Error(std::string("expected ") + what + Found());
    return Next().text;
  }
  // Field names may be reserved words (a record's COMMAND field): after "."
  // or in a record's list nothing else can stand there.
  std::string ExpectFieldName() {
    if (Peek().kind != Tok::kName && Peek().kind != Tok::kKeyword)
      Error(std::string("expected a field name") + Found());
    return Next().text;
  }
  std::string ExpectString(const char* what) {
    if (Peek().kind != Tok::kString) Error(std::string("expected ") + what + Found());
    return Next().text;
  }
  // The end of the file also ends a line, so the last declaration needs no newline after it. Blank
  // lines that follow are skipped as well.
  void EndLine() {
    if (Peek().kind != Tok::kNewline && Peek().kind != Tok::kEnd)
      Error("expected the end of the line" + Found());
    SkipNewlines();
  }
  void SkipNewlines() {
    while (Peek().kind == Tok::kNewline) Next();
  }

  // ---- Declarations ----
  void TopLine() {
    const Token& t = Peek();
    if (t.kind != Tok::kKeyword) Error("expected a declaration" + Found());
    // A copy of the keyword; it is tested here without being consumed, and the branch or method
    // chosen consumes it.
    const std::string word = t.text;
    // Must come before the plain MODULE test below, which would otherwise let an included file
    // name the module.
    if (isInclude_ && word == "MODULE") Error("an included file holds no module line");
    if (word == "MODULE") return ModuleLine();
    if (word == "INCLUDE") return IncludeLine();
    if (word == "GLOBAL" || word == "VAR") {
      Next();
      auto& list = word == "GLOBAL" ? m_->globals : m_->variables;
      do list.push_back(Typed("a variable name"));
      while (AcceptPunct(","));
      return EndLine();
    }
    if (word == "IMPORT") {
      Next();
      do {
        const SourcePos at = At();
        m_->imports.emplace_back(ExpectName("an imported name"), at);
      } while (AcceptPunct(","));
      return EndLine();
    }
    if (word == "RECORD") return RecordLine();
    if (word == "COMMAND") return CommandDecl();
    if (word == "TWIN") {
      Next();
      TwinLine twin;
      twin.at = At();
      twin.name = ExpectName("the twin's name");
      ExpectPunct("=");
      twin.target = ExpectName("the name of the SSX_ procedure");
      m_->twins.push_back(std::move(twin));
      return EndLine();
    }
    if (word == "FORWARD") return ForwardDecl();
    if (word == "FUNCTION") return FunctionDecl();
    Error("expected a declaration" + Found());
  }

  void ModuleLine() {
    const SourcePos at = At();
    Next();
    // An empty name means that no module line has been seen yet; ParseModule relies on the same
    // mark at the end.
    if (!m_->name.empty()) Error("a second module line");
    if (Peek().kind != Tok::kName) Error("expected the module name" + Found());
    // Takes the token's raw form, where ExpectName would give its text.
    m_->name = Next().raw;
    m_->sourcePath = ExpectString("the source path text");
    m_->at = at;
    EndLine();
  }

  void IncludeLine() {
    Next();
    const std::string name = ExpectString("the file name text");
    // The source itself has depth 0, so eight levels of includes are accepted and the ninth is
    // refused. This also stops a file that includes itself, directly or through others.
    if (depth_ >= 8) Error("includes nested too deeply");
    // The including file's own folder goes first, so a neighbour wins over a file of the same name
    // in an include folder.
    std::vector<std::string> dirs{DirOf(file_)};
    dirs.insert(dirs.end(), includeDirs_.begin(), includeDirs_.end());
    for (const std::string& dir : dirs) {
      // An absolute name ignores the folder, so each pass tries the same path.
      const std::string path = name.size() && name[0] == '/' ? name : dir + "/" + name;
      SourceFile included{path, {}};
      if (!ReadSourceFile(path, &included.text)) continue;
      // Recorded before the nested parse, so `files` lists an includer ahead of what it includes.
      // A file included twice is listed and parsed twice.
      m_->files.push_back(path);
      // The nested parser has its own tokens and position but adds to the same module, so its
      // declarations land in the lists at the point of the include line.
      Parser(included, includeDirs_, m_, true, depth_ + 1).Run();
      return EndLine();
    }
    Error("cannot read the included file \"" + name + "\"");
  }

  // An array type is written as "[" plus the name, without the closing bracket, which is optional
  // in the source: both "[REC]" and "[REC" give "[REC".
  std::string Type() {
    if (AcceptPunct("[")) {
      std::string t = "[" + ExpectName("a record type name");
      AcceptPunct("]");
      return t;
    }
    return ExpectName("a record type name");
  }

  // Without a ":" the type stays empty, which means that none was declared.
  TypedName Typed(const char* what) {
    TypedName t;
    t.line = Line();
    t.name = ExpectName(what);
    if (AcceptPunct(":")) t.type = Type();
    return t;
  }

  void RecordLine() {
    Record r;
    r.at = At();
    r.fromInclude = isInclude_;
    Next();
    r.name = ExpectName("the record type name");
    ExpectPunct("(");
    if (!IsPunct(")")) {
      do {
        TypedName t;
        t.line = Line();
        // Typed is not used here because it would refuse a reserved word as a field name.
        t.name = ExpectFieldName();
        if (AcceptPunct(":")) t.type = Type();
        r.fields.push_back(std::move(t));
      } while (AcceptPunct(","));
    }
    ExpectPunct(")");
    m_->records.push_back(std::move(r));
    EndLine();
  }

  // An empty pair of brackets gives an empty list. A name must follow every comma, so "(A,)" is an
  // error.
  std::vector<TypedName> Params() {
    std::vector<TypedName> params;
    ExpectPunct("(");
    if (!IsPunct(")")) {
      do params.push_back(Typed("a parameter name"));
      while (AcceptPunct(","));
    }
    ExpectPunct(")");
    return params;
  }

  std::vector<ExprPtr> Args() {
    std::vector<ExprPtr> args;
    ExpectPunct("(");
    if (!IsPunct(")")) {
      do args.push_back(Expression());
      while (AcceptPunct(","));
    }
    ExpectPunct(")");
    return args;
  }

  void CommandDecl() {
    CommandLine c;
    c.at = At();
    Next();
    c.name = ExpectName("the command procedure's name");
    c.params = Params();
    ExpectPunct("=");
    // Lets the right-hand side start on a later line than the "=".
    SkipNewlines();
    // Only an integer literal will do: a minus sign is a token of its own and is refused here. The
    // range 0 to 65535 and the limit of five arguments are checked later, by ExpandTableLines.
    if (Peek().kind != Tok::kInt) Error("expected the command code" + Found());
    c.code = Next().integer;
    c.args = Args();
    m_->commands.push_back(std::move(c));
    EndLine();
  }

  void ForwardDecl() {
    ForwardLine f;
    f.at = At();
    Next();
    f.name = ExpectName("the forwarding function's name");
    f.params = Params();
    ExpectPunct("=");
    SkipNewlines();
    // Postfix, not Expression, so an operator after the call is left unread and EndLine refuses
    // it: "f(1) + 2" is an error.
    f.call = Postfix();
    if (f.call->kind != ExprKind::kCall && f.call->kind != ExprKind::kCallByName)
      Error("a forward line ends in a call");
    m_->forwards.push_back(std::move(f));
    EndLine();
  }

  void FunctionDecl() {
    Function f;
    f.file = file_;
    f.line = Line();
    Next();
    f.name = ExpectName("the function's name");
    f.params = Params();
    EndLine();
    // Body stops at END without consuming it; the ExpectKeyword below does that.
    f.body = Body(&f, {"END"});
    ExpectKeyword("END");
    EndLine();
    m_->functions.push_back(std::move(f));
  }

  // ---- Statements ----
  bool AtAny(const std::vector<const char*>& words) const {
    for (const char* w : words)
      if (IsKeyword(w)) return true;
    return false;
  }

  // Reads statements up to one of the words in `ends` and leaves that word for the caller, which
  // may have to choose by it. A block word not in the list goes to Statement, so an ELSE inside a
  // WHILE body fails with "expected a value, found 'else'".
  Block Body(Function* f, const std::vector<const char*>& ends) {
    const Nest nest(this);
    Block block;
    for (;;) {
      SkipNewlines();
      // Without this test a missing END would be reported by Statement as a missing value, and the
      // message would not name the function.
      if (Peek().kind == Tok::kEnd) Error("the function '" + f->name + "' has no 'end'");
      if (AtAny(ends)) return block;
      if (AcceptKeyword("LOCAL")) {
        // Locals belong to the function, not to the block: one declared inside an IF joins the
        // same list as the others and leaves no statement behind.
        do f->locals.push_back(Typed("a local name"));
        while (AcceptPunct(","));
        EndLine();
        continue;
      }
      block.push_back(Statement(f));
    }
  }

  std::unique_ptr<Stmt> Statement(Function* f) {
    auto s = std::make_unique<Stmt>();
    s->line = Line();
    if (AcceptKeyword("RETURN")) {
      s->kind = StmtKind::kReturn;
      // A bare RETURN leaves `value` null.
      if (Peek().kind != Tok::kNewline) s->value = Expression();
    } else if (AcceptKeyword("BREAK")) {
      s->kind = StmtKind::kBreak;
    } else if (AcceptKeyword("CONTINUE")) {
      s->kind = StmtKind::kContinue;
    } else if (AcceptKeyword("IF")) {
      s->kind = StmtKind::kIf;
      s->conditions.push_back(Expression());
      EndLine();
      // conditions[i] guards blocks[i], and an ELSE adds one block without a condition: IF, ELIF,
      // ELSE gives two conditions and three blocks.
      s->blocks.push_back(Body(f, {"ELIF", "ELSE", "END"}));
      while (AcceptKeyword("ELIF")) {
        s->conditions.push_back(Expression());
        EndLine();
        s->blocks.push_back(Body(f, {"ELIF", "ELSE", "END"}));
      }
      if (AcceptKeyword("ELSE")) {
        EndLine();
        s->blocks.push_back(Body(f, {"END"}));
      }
      ExpectKeyword("END");
    } else if (AcceptKeyword("WHILE")) {
      s->kind = StmtKind::kWhile;
      s->conditions.push_back(Expression());
      EndLine();
      s->blocks.push_back(Body(f, {"END"}));
      ExpectKeyword("END");
    } else if (AcceptKeyword("FOR")) {
      s->kind = StmtKind::kFor;
      s->target = std::make_unique<Expr>();
      s->target->kind = ExprKind::kName;
      s->target->line = Line();
      s->target->text = ExpectName("the loop variable");
      ExpectPunct("=");
      s->value = Expression();
      ExpectKeyword("TO");
      s->limit = Expression();
      // `step` stays null when no STEP is written.
      if (AcceptKeyword("STEP")) s->step = Expression();
      EndLine();
      s->blocks.push_back(Body(f, {"END"}));
      ExpectKeyword("END");
    } else if (AcceptKeyword("TRY")) {
      s->kind = StmtKind::kTry;
      EndLine();
      // blocks[0] is the guarded body and blocks[1] the handler; CATCH is required.
      s->blocks.push_back(Body(f, {"CATCH"}));
      ExpectKeyword("CATCH");
      EndLine();
      s->blocks.push_back(Body(f, {"END"}));
      ExpectKeyword("END");
    } else {
      // The left side is read with Postfix because Expression would take the "=" for a comparison.
      // After that first "=" a full expression follows, so "a = b = 1" assigns to a the result of
      // comparing b with 1.
      ExprPtr e = Postfix();
      if (AcceptPunct("=")) {
        if (e->kind != ExprKind::kName && e->kind != ExprKind::kIndex &&
            e->kind != ExprKind::kField)
          Fail({file_, s->line}, "only a variable, an element or a field can be assigned");
        s->kind = StmtKind::kAssign;
        s->target = std::move(e);
        s->value = Expression();
      } else {
        if (e->kind != ExprKind::kCall && e->kind != ExprKind::kCallByName)
          Fail({file_, s->line}, "a statement is an assignment or a call");
        s->kind = StmtKind::kCall;
        s->value = std::move(e);
      }
    }
    EndLine();
    return s;
  }

  // ---- Expressions ----
  ExprPtr Make(ExprKind kind, int line) {
    auto e = std::make_unique<Expr>();
    e->kind = kind;
    e->line = line;
    return e;
  }

  // children[0] is the left operand and children[1] the right one.
  ExprPtr Binary(std::string op, ExprPtr a, ExprPtr b, int line) {
    auto e = Make(ExprKind::kBinary, line);
    e->text = std::move(op);
    e->children.push_back(std::move(a));
    e->children.push_back(std::move(b));
    return e;
  }

  // Brackets, arguments, indexes and array elements come back through here, so each of them counts
  // as one level of nesting.
  ExprPtr Expression() {
    const Nest nest(this);
    return OrExpr();
  }

  // The loosest level. Like the other binary levels it loops and wraps what it has so far, so "a
  // or b or c" becomes "(a or b) or c" with no deeper parser recursion.
  ExprPtr OrExpr() {
    ExprPtr e = AndExpr();
    while (IsKeyword("OR")) {
      const int line = Next().line;
      e = Binary("OR", std::move(e), AndExpr(), line);
    }
    return e;
  }

  ExprPtr AndExpr() {
    ExprPtr e = NotExpr();
    while (IsKeyword("AND")) {
      const int line = Next().line;
      e = Binary("AND", std::move(e), NotExpr(), line);
    }
    return e;
  }

  // Stands above Comparison, so "not a = b" means "not (a = b)". It calls itself for repeated
  // NOTs, which is why each one holds a Nest.
  ExprPtr NotExpr() {
    if (IsKeyword("NOT")) {
      const Nest nest(this);
      const int line = Next().line;
      auto e = Make(ExprKind::kUnary, line);
      e->text = "NOT";
      e->children.push_back(NotExpr());
      return e;
    }
    return Comparison();
  }

  ExprPtr Comparison() {
    ExprPtr e = Concat();
    for (const char* op : {"=", "<>", "<", "<=", ">", ">="})
      if (IsPunct(op)) {
        const int line = Next().line;
        e = Binary(op, std::move(e), Concat(), line);
        // A second comparison straight after the first is refused, so "a < b < c" is an error; "(a
        // < b) = c" passes, since the brackets hide the first one.
        if (Peek().kind == Tok::kPunct &&
            (Peek().text == "=" || Peek().text == "<>" || Peek().text == "<" ||
             Peek().text == "<=" || Peek().text == ">" || Peek().text == ">="))
          Error("comparisons do not chain; use 'and'");
        break;
      }
    return e;
  }

  // Looser than arithmetic: in "s & 1 + 2" the sum is made first and then joined to s.
  ExprPtr Concat() {
    ExprPtr e = Additive();
    while (IsPunct("&")) {
      const int line = Next().line;
      e = Binary("&", std::move(e), Additive(), line);
    }
    return e;
  }

  // Groups from the left: "10 - 4 - 3" is "(10 - 4) - 3", which is 3, not 9.
  ExprPtr Additive() {
    ExprPtr e = Multiplicative();
    while (IsPunct("+") || IsPunct("-")) {
      const Token& t = Next();
      e = Binary(t.text, std::move(e), Multiplicative(), t.line);
    }
    return e;
  }

  ExprPtr Multiplicative() {
    ExprPtr e = Unary();
    while (IsPunct("*") || IsPunct("/") || IsKeyword("MOD")) {
      const Token& t = Next();
      e = Binary(t.text, std::move(e), Unary(), t.line);
    }
    return e;
  }

  // Binds tighter than "*" but looser than the postfix steps: "-a * b" is "(-a) * b", while
  // "-a[1]" negates the element. Signs are folded from the inside out, so "- -5" ends as the
  // literal 5.
  ExprPtr Unary() {
    if (IsPunct("-")) {
      const Nest nest(this);
      const int line = Next().line;
      ExprPtr operand = Unary();
      // A negative literal stays a literal (so -1 is written inline).
      if (operand->kind == ExprKind::kInt) {
        operand->integer = -operand->integer;
        return operand;
      }
      if (operand->kind == ExprKind::kFloat) {
        operand->number = -operand->number;
        return operand;
      }
      auto e = Make(ExprKind::kUnary, line);
      e->text = "-";
      e->children.push_back(std::move(operand));
      return e;
    }
    if (IsPunct("+")) {
      const Nest nest(this);
      Next();
      // A plus sign leaves no node; the operand is returned as it is.
      return Unary();
    }
    return Postfix();
  }

  ExprPtr Postfix() {
    ExprPtr e = Primary();
    // Each step wraps the one before; the code generator walks them back recursively.
    const int outer = nesting_;
    for (;;) {
      // Steps are counted by hand rather than with Nest, because they must all stay counted until
      // the chain ends: "a.b[1].c" holds three levels, and an expression inside a later index is
      // counted on top of those before it.
      if ((IsPunct("[") || IsPunct(".")) && ++nesting_ > kMaxNesting) {
        nesting_ = outer;
        Error("nested more than " + std::to_string(kMaxNesting) + " deep");
      }
      if (IsPunct("[")) {
        const int line = Next().line;
        auto index = Make(ExprKind::kIndex, line);
        index->children.push_back(std::move(e));
        index->children.push_back(Expression());
        ExpectPunct("]");
        e = std::move(index);
      } else if (IsPunct(".")) {
        const int line = Next().line;
        auto field = Make(ExprKind::kField, line);
        field->text = ExpectFieldName();
        field->children.push_back(std::move(e));
        e = std::move(field);
      } else {
        // Gives back every level the chain took; without this, separate chains in one file would
        // add up to the limit.
        nesting_ = outer;
        return e;
      }
    }
  }

  ExprPtr Primary() {
    const Token& t = Peek();
    const int line = t.line;
    switch (t.kind) {
      case Tok::kInt: {
        auto e = Make(ExprKind::kInt, line);
        e->integer = Next().integer;
        return e;
      }
      case Tok::kFloat: {
        auto e = Make(ExprKind::kFloat, line);
        e->number = Next().number;
        return e;
      }
      case Tok::kString: {
        auto e = Make(ExprKind::kString, line);
        e->text = Next().text;
        return e;
      }
      case Tok::kName: {
        auto e = Make(ExprKind::kName, line);
        e->text = Next().text;
        // A "(" makes a call only straight after a name, so in "f(1)(2)" the second bracket is
        // left unread for the caller to refuse.
        if (IsPunct("(")) {
          e->kind = ExprKind::kCall;
          e->children = Args();
        }
        return e;
      }
      case Tok::kKeyword:
        if (AcceptKeyword("NULL")) return Make(ExprKind::kNull, line);
        if (AcceptKeyword("TRUE") || AcceptKeyword("FALSE")) {
          auto e = Make(ExprKind::kInt, line);
          // Accepting the keyword has already moved past it, so its text is read from the token
          // before. Both words become plain integers, 1 and 0.
          e->integer = toks_[pos_ - 1].text == "TRUE" ? 1 : 0;
          return e;
        }
        if (AcceptKeyword("CALL")) {
          auto e = Make(ExprKind::kCallByName, line);
          // children[0] is the expression that gives the function's name, and the arguments follow
          // it; hence the check for an empty list.
          e->children = Args();
          if (e->children.empty()) Fail({file_, line}, "call needs the name of the function");
          return e;
        }
        break;
      case Tok::kPunct:
        // Brackets leave no node, so a bracketed name or call is still a name or call to the
        // checks in Statement and ForwardDecl.
        if (AcceptPunct("(")) {
          ExprPtr e = Expression();
          ExpectPunct(")");
          return e;
        }
        // A "[" where a value is expected starts an array; after a value, Postfix takes it as an
        // index, so "[1, 2][0]" is an element of a literal array.
        if (AcceptPunct("[")) {
          auto e = Make(ExprKind::kArray, line);
          if (!IsPunct("]")) {
            do e->children.push_back(Expression());
            while (AcceptPunct(","));
          }
          ExpectPunct("]");
          return e;
        }
        break;
      default:
        break;
    }
    Error("expected a value" + Found());
  }

  std::string file_;
  std::vector<Token> toks_;
  size_t pos_ = 0;
  const std::vector<std::string>& includeDirs_;
  ModuleAst* m_;
  bool isInclude_;
  int depth_;
  // Levels open at this moment, raised by Nest and by Postfix. Each included file's parser starts
  // again from 0.
  int nesting_ = 0;
};

}  // namespace

bool ReadSourceFile(const std::string& path, std::string* text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  *text = buffer.str();
  // An empty file sets the failure flag on `buffer`, not on `in`, so it counts as read and gives
  // an empty text.
  return static_cast<bool>(in) || in.eof();
}

ModuleAst ParseModule(const SourceFile& source, const std::vector<std::string>& includeDirs) {
  ModuleAst module;
  // The source comes first, and the included files follow in the order they are opened; moxc's -d
  // option writes this list as the make rule.
  module.files.push_back(source.path);
  Parser(source, includeDirs, &module, false, 0).Run();
  // Only known once everything has been read, so there is no better line to report than the first.
  // The module line may therefore stand after other declarations.
  if (module.name.empty()) Fail({source.path, 1}, "the source has no module line");
  return module;
}

}  // namespace moxc
