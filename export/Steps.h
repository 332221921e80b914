// The animation's steps within a span of days: step k shows the model at
// StepTime(k), the time that k steps forward from a new run reach.
#pragma once

// Number of steps from day 0 up to and including day lastDay.
int StepsInSpan(int lastDay);
// Model time in years of step k, summed step by step as the animation does.
double StepTime(int k);
