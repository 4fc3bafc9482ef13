/* The floor every curses program pays, as a peer in the benchmarks: a bare
   program that frames the screen, shows a prompt and reads a number with the
   library's own line editor. Nothing of tarvosen is in it. */

#include <curses.h>

int main(void) {
  char number[12];
  initscr();
  box(stdscr, 0, 0);
  mvaddstr(10, 5, "Seriennummer ohne Pruefziffer:");
  /* the last text of the first frame, which the benchmarks wait for */
  mvaddstr(24, 30, ">> esc fuer Ende <<");
  move(10, 35);
  getnstr(number, 11);
  endwin();
  return 0;
}
