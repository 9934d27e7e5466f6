// The order passes: OperSyntax checks operands against operators in the
// written order (inserting omitted-argument tokens between two separators),
// PrsUnaries folds signs, PrsPostFix reorders by precedence behind the
// marker and the kept tokens, VfyNullArgs checks the omitted arguments in
// the postfix list.
#include <vector>

#include "formula/compiler/builtin_table.h"
#include "formula/compiler/compiler.h"
#include "model/fault_hook.h"

namespace gridwork {

namespace {

using T = SSTokenType;

bool Is(const SSToken* t, T type) { return t->type == static_cast<int16_t>(type); }
bool IsFrame(const SSToken* t) {
  return Is(t, T::kFrame) || Is(t, T::kIfFrame) || Is(t, T::kRefFrame);
}

// Plus and minus are absent because either can be a sign; both walks below test for them
// separately.
bool IsBinary(const SSToken* t) {
  switch (static_cast<T>(t->type)) {
    case T::kTimes:
    case T::kDivide:
    case T::kEqual:
    case T::kGreater:
    case T::kGreaterEqual:
    case T::kLess:
    case T::kLessEqual:
    case T::kNotEqual:
    case T::kAnd:
    case T::kOr:
    case T::kPower:
    case T::kXor:
    case T::kConcat:
      return true;
    default:
      return false;
  }
}

// Tokens after which a sign is unary.
bool LeavesOperator(const SSToken* t) {
  // A closing parenthesis is absent, so the minus in (A1)-B1 stays binary, while the one in A1*-B1
  // becomes a negation.
  return IsBinary(t) || Is(t, T::kOpen) || Is(t, T::kSeparator) || Is(t, T::kNot);
}

}  // namespace

// One walk in written order, where operand tells whether a complete operand stands just to the
// left: a binary operator needs one, while an opening parenthesis, a function or a reference must
// not follow one. It relies on the frame FuncFlagger put after each function.
void OperSyntax(SSCompileState* cs) {
  auto& m = cs->main;
  if (m.empty()) cs->Fail(cmsg::kEndsAfterOperator, cs->length);
  // Callers hand over texts that begin with "+" or "="; any other first
  // token would be kept as the sign and print glued to what follows (A1
  // before ,5 prints as A10,5), so such a text is refused at that token.
  if (!Is(m[0], T::kPlus) && !Is(m[0], T::kEqual)) {
    SS_FAULT(cs->ctx);
    cs->Fail(cmsg::kNoLeftOperand, cs->PositionOf(m[0]));
  }
  bool operand = false, afterFrame = false, noParen = false, justOpenedArgs = false;
  int depth = 0;
  // Depths of the parentheses that hold call arguments, innermost last. In SUM((1,2)) it holds 1
  // while the comma stands at depth 2, so that comma is refused.
  std::vector<int> argDepths;
  const SSToken* previous = m[0];
  for (size_t i = 1; i < m.size(); ++i) {
    SSToken* t = m[i];
    const int32_t at = cs->PositionOf(t);
    bool opened = false;
    if (IsBinary(t)) {
      if (!operand) cs->Fail(cmsg::kNoLeftOperand, at);
      operand = false;
    } else if (Is(t, T::kNot)) {
      if (operand) cs->Fail(cmsg::kNoLeftOperand, at);
    } else if (Is(t, T::kPlus) || Is(t, T::kMinus)) {
      operand = false;
    } else if (Is(t, T::kOpen)) {
      if (operand) cs->Fail(cmsg::kOperandAfterOperand, at);
      ++depth;
      if (afterFrame) argDepths.push_back(depth), opened = true;
    } else if (Is(t, T::kClose)) {
      if (depth == 0) cs->Fail(cmsg::kUnbalanced, at);
      // A ")" right after a call's own "(" passes, so F() is accepted while a bare () is refused.
      if (!operand && !justOpenedArgs && !Is(previous, T::kStringLiteral))
        cs->Fail(cmsg::kCloseAfterOperator, at);
      if (!argDepths.empty() && argDepths.back() == depth) argDepths.pop_back();
      --depth;
      operand = true;
    } else if (Is(t, T::kFunction)) {
      if (operand) cs->Fail(cmsg::kCallAfterOperand, at);
      noParen = reinterpret_cast<SSFunctionTok*>(t)->noParen != 0;
    } else if (IsFrame(t)) {
      // Skipping the end of the loop body keeps afterFrame set for the next token, which marks
      // that "(" as the call's. A function written without parentheses is already a complete
      // operand.
      operand = noParen;
      afterFrame = !noParen;
      previous = t;
      continue;
    } else if (Is(t, T::kSeparator)) {
      const bool inArgs = !argDepths.empty() && argDepths.back() == depth;
      if (!inArgs) cs->Fail(cmsg::kMisplacedSeparator, at);
      // F(1,,2) gets an omitted token between its separators. That token has ordinal -1 and so no
      // text offset of its own; the second separator's offset is saved for VfyNullArgs. The extra
      // ++i returns to the separator, which the insertion moved up by one.
      if (!operand && Is(previous, T::kSeparator)) {
        m.insert(m.begin() + static_cast<std::ptrdiff_t>(i), SynthTok(cs, T::kOmitted));
        cs->nullPositions.push_back(at);
        ++i;
      } else if (!operand && !Is(previous, T::kStringLiteral)) {
        // An empty first argument gets no omitted token: in F(,1) the separator follows "(" and is
        // refused here.
        cs->Fail(cmsg::kMisplacedSeparator, at);
      }
      operand = false;
    } else if (Is(t, T::kStringLiteral)) {
      operand = true;
    } else {
      if (operand) cs->Fail(cmsg::kOperandAfterOperand, at);
      operand = true;
    }
    afterFrame = false;
    justOpenedArgs = opened;
    previous = t;
  }
  if (depth > 0) cs->Fail(cmsg::kUnbalanced, cs->length);
}

// Rebuilds the main list without its leading sign, which moves to the kept list. The state records
// what precedes the current token and so decides whether a minus subtracts, negates or cancels an
// earlier one.
void PrsUnaries(SSCompileState* cs) {
  enum class St { kOperator, kPlus, kMinus, kNegation, kOperand };
  auto& m = cs->main;
  std::vector<SSToken*> out;
  out.reserve(m.size());
  if (m.empty()) return;
  cs->kept.push_back(m[0]);
  St state = St::kOperator, beforeNegation = St::kOperator;
  size_t lastMinus = 0;
  bool noParen = false;
  for (size_t i = 1; i < m.size(); ++i) {
    SSToken* t = m[i];
    if (Is(t, T::kPlus)) {
      // The state stays as it was, so the two minus signs in A1-+-B1 still cancel.
      if (state != St::kOperand) continue;  // a sign: dropped, not printed
      out.push_back(t);
      state = St::kPlus;
    } else if (Is(t, T::kMinus)) {
      if (state == St::kOperand) {
        lastMinus = out.size();
        out.push_back(t);
        state = St::kMinus;
      } else if (state == St::kMinus) {
        // a - -b is computed as a + b; both signs are kept for printing.
        cs->kept.push_back(out[lastMinus]);
        cs->kept.push_back(t);
        // The new plus takes the slot of the subtraction. A third minus then finds kPlus and
        // becomes a negation, so A1---B1 is computed as A1 + -B1.
        out[lastMinus] = SynthTok(cs, T::kPlus);
        state = St::kPlus;
      } else if (state == St::kNegation) {
        cs->kept.push_back(out.back());
        out.pop_back();
        cs->kept.push_back(t);
        // Going back to the state before the cancelled negation lets a further minus start afresh:
        // ---A1 ends with one negation.
        state = beforeNegation;
      } else {
        t->type = static_cast<int16_t>(T::kNegate);
        out.push_back(t);
        beforeNegation = state;
        state = St::kNegation;
      }
    } else {
      out.push_back(t);
      if (Is(t, T::kFunction)) {
        noParen = reinterpret_cast<SSFunctionTok*>(t)->noParen != 0;
        state = St::kOperator;
      } else if (IsFrame(t)) {
        state = noParen ? St::kOperand : St::kOperator;
      } else {
        state = LeavesOperator(t) ? St::kOperator : St::kOperand;
      }
    }
  }
  m.swap(out);
}

// Operator-stack conversion. The marker at the bottom has precedence 0 and stops the popping
// loops, so the stack is never empty when its top is read.
void PrsPostFix(SSCompileState* cs) {
  std::vector<SSToken*> out;
  out.reserve(cs->main.size() + cs->kept.size() + 2);
  std::vector<SSToken*> stack{MarkerEntry()};
  for (SSToken* t : cs->main) {
    const int p = prec(t);
    if (p == -1) {
      out.push_back(t);
    } else if (Is(t, T::kOpen) || Is(t, T::kNegate)) {
      // Neither may pop a waiting operator, because it starts that operator's right operand: in
      // 2^-3 the power must wait until the negation is done.
      stack.push_back(t);
    } else if (Is(t, T::kSeparator)) {
      while (prec(stack.back()) >= 4) out.push_back(stack.back()), stack.pop_back();
      // The separator goes straight out and never waits on the stack; operators of precedence 4
      // and up that belong to the argument before it have just gone out.
      out.push_back(t);
    } else {
      while (p <= prec(stack.back())) out.push_back(stack.back()), stack.pop_back();
      if (Is(t, T::kClose)) {
        if (Is(stack.back(), T::kOpen)) {
          out.push_back(stack.back());
          stack.pop_back();
        } else {
          SS_FAULT(cs->ctx);  // OperSyntax balanced the parentheses
        }
        out.push_back(t);
      } else {
        // Operators of equal precedence were popped first, which groups from the left: A1-B1-C1
        // becomes A1 B1 - C1 -.
        stack.push_back(t);
      }
    }
  }
  while (stack.size() > 1) out.push_back(stack.back()), stack.pop_back();
  out.push_back(MarkerEntry());
  // Last kept comes first: cancelled minus signs, then the leading sign, then the blanks and
  // comments from SpaceOut.
  for (auto it = cs->kept.rbegin(); it != cs->kept.rend(); ++it) out.push_back(*it);
  out.push_back(EndEntry());
  cs->main.swap(out);
}

// Runs on the postfix list, where a call reads frame, arguments, function. Omitted arguments keep
// their written order there, so the nth one found belongs to the nth saved offset.
void VfyNullArgs(SSCompileState* cs) {
  const auto& m = cs->main;
  size_t nth = 0;
  for (size_t k = 0; k < m.size() && m[k] != MarkerEntry(); ++k) {
    if (!Is(m[k], T::kOmitted)) continue;
    const int32_t at = nth < cs->nullPositions.size() ? cs->nullPositions[nth] : 0;
    ++nth;
    const SSFunctionTok* call = nullptr;
    int level = 0;
    for (size_t j = k + 1; j < m.size() && m[j] != MarkerEntry(); ++j) {
      if (IsFrame(m[j])) ++level;
      // A frame met on the way opens a nested call and its function closes it; the first function
      // with no frame to match is the enclosing call. In F(1,,G(2)) G brings the level back to 0
      // and F takes it to -1.
      if (Is(m[j], T::kFunction) && --level == -1) {
        call = reinterpret_cast<const SSFunctionTok*>(m[j]);
        break;
      }
    }
    if (!call) cs->Fail(cmsg::kMisplacedSeparator, at);
    const int row = call->row;
    if (row < 0 || row >= kBuiltinRows || !(Zbuiltins[row].flags & kEmptyArgAllowed))
      cs->Fail(cmsg::kMisplacedSeparator, at);
    int separators = 0;
    level = 0;
    for (size_t j = k; j-- > 0;) {
      // Walking back swaps the roles: functions enter nested calls and frames leave them, until
      // the call's own frame. Only separators at level 0 count, so the gap in F(1,,2) has one
      // before it and is argument 2.
      if (Is(m[j], T::kFunction)) ++level;
      if (IsFrame(m[j]) && --level == -1) break;
      if (level == 0 && Is(m[j], T::kSeparator)) ++separators;
    }
    // FirstOmittable lives with the argument checks.
    if (1 + separators < ssFirstOmittableArg(row)) cs->Fail(cmsg::kMisplacedSeparator, at);
  }
}

}  // namespace gridwork
