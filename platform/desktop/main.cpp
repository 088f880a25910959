#include "base/Log.h"

int main(int argc, char** argv) {
  engine::log("tavisu starting");
  return 0;
}
