# The engine draws into a real window on the set-up's Xvfb display.
export DISPLAY=":$(head -1 xvfb.display)"
export SDL_VIDEODRIVER=x11
