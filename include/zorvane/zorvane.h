// All that a host compiles against.
#pragma once

#include "zorvane/image.h"
#include "zorvane/sampler.h"
#include "zorvane/tables.h"
#include "zorvane/vectors.h"
