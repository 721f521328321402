#pragma once
// Helpers of the platform tests: the shared temporary folder, file reads and writes, and
// case names.

#include "testing/case_name.h"
#include "testing/temp_dir.h"
