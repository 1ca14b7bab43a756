// pelmo-signature: prints the behaviour signature of the game window. When a change of
// behaviour is meant, write the new value to tests/signature/expected.txt and say why in the
// commit: build/bin/pelmo-signature > tests/signature/expected.txt
#include <QApplication>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

#include "signature.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);
  const pelmo_test::Signature signature = pelmo_test::BehaviourSignature();
  std::printf("%016" PRIx64 "\n", signature.hash);
  std::fprintf(stderr, "pelmo-signature: %d events, %d games, %d program runs\n",
               pelmo_test::SignatureEvents, signature.games, signature.sessions);
  return 0;
}
