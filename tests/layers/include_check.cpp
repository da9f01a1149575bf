// One include, named by the build: the layer check compiles this file in a
// layer that must not see the header (the build has to fail on the include)
// and in the layer that owns it (the build has to succeed).
#include VELLMARK_LAYER_CHECK_HEADER
