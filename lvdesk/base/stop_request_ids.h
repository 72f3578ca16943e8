#pragma once

#define IDC_STOP_QUESTION 402
