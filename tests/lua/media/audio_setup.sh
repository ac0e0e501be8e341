# Fixtures for audio_test.lua: the generated test bank.
"$(dirname "$VORN_ENGINE")/../tools/audiobank/vorn_make_audiobank" bank . Test
