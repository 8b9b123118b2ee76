// The rules of one running arena frame, in their fixed order.
#pragma once

void arenaRulesFrame();
