#pragma once
// The subsystems of the main program, each providing what others call of it, those built on
// others after them. The program's start and the whole-program tests run this one list.
#include "adscreen/AdScreen.h"
#include "chromakey/ChromaKey.h"
#include "design/Design.h"
#include "foundation/modDatabase.h"
#include "info/InfoSubsystem.h"
#include "match/MatchSubsystem.h"
#include "match/events/EventsSubsystem.h"
#include "media/MediaInit.h"
#include "remote/Remote.h"
#include "stats/Stats.h"
#include "teams/TeamsSubsystem.h"

inline void initSubsystems() {
  // Captions of the shared dialogs and playlist panels come from the language table.
  modDatabase::InstallLangSource();
  match::init();
  events::init();
  media::init();
  teams::init();
  info::init();
  stats::init();
  chromakey::init();
  remote::init();
  adscreen::init();
  design::init();
}
