// How a step of tiff/, report/ and app/ ends. The step that found a fault has
// already had its one message written (by report/), or the fault has none; a
// caller passes Failed up without looking further. The process's exit statuses
// are another type, made only in app/ (app/run.h): neither converts to the other
// or to int. platform/ answers bool, as the system calls under it do.
#pragma once

enum class [[nodiscard]] StepResult { Failed, Ok };
