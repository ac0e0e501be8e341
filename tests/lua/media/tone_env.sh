# SDL's disk driver: the mix goes to out.raw, the microphone reads in.raw.
export SDL_AUDIODRIVER=disk
export SDL_DISKAUDIOFILE="$PWD/out.raw"
export SDL_DISKAUDIOFILEIN="$PWD/in.raw"
