#pragma once
// The core's one link to the layer above it.
//
// Every arithmetic builder of ExprNode ends in the canonical normal form. The
// normal form is a rule system over the builtin functions, their numeric
// values and exact trigonometric values, so it lives a layer above the core
// (defined in engine/eval/normalize.cpp; its interface is
// engine/eval/normalize.h). The builders reach it through this declaration
// alone: nothing else of that layer is visible to the core, and the build
// links the normal-form library with the core for this one function.
namespace vellmark {

class ExprNode;

// Rewrites `node` in place to its normal form: local rewriting passes run to a
// fixpoint, then sums and products are sorted canonically.
void Normalize(ExprNode& node);

}  // namespace vellmark
