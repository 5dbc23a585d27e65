#pragma once
// Whether a safe write may replace a read-only file (the caller asked the
// user first). Kept apart from model/SafeFile.h so the many files that name
// it do not depend on the writer's header.

enum class SafeWrite { RefuseReadOnly, ReplaceReadOnly };
