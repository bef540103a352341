// The run of pagelens-check: every file named, in order, each checked and
// written before the next is read; a bad or unreadable file never stops the rest.
#pragma once

// The process's exit statuses, distinct from any step result.
enum class CheckExit : int { Clean = 0, Findings = 1, Trouble = 2 };

CheckExit runCheck(int argc, char** argv);
