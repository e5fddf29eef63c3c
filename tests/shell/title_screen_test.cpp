// The title screen as the player reads it, stated literally.
#include <gtest/gtest.h>

#include "app/run_program.h"
#include "support/headless_program.h"
#include "support/screen_text.h"

namespace lexipond {
namespace {

TEST(TitleScreen, ReadsAsThePlayerSeesIt) {
  testing::HeadlessProgram p;
  EXPECT_THROW(RunProgram(p.program), ScriptExhausted);
  EXPECT_SCREEN(p.Screen(), R"(

          Welcome to Lexipond°

           ≈ the Word Game ≈



   By the Lexipond project, (c) 2026



      Enter one of the following:


           1 - Play Lexipond

           2 - Read Documentation

           3 - Turn Printer Off


         ESC - End Program


    Free to play, copy and share)");
}

}  // namespace
}  // namespace lexipond
