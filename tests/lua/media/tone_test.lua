-- What the player hears, through SDL's disk driver (tone_check.sh reads out.raw): the music, a
-- change of track in one script, two waves from one zip at once; then two recordings.

VornTest.case("music, a change of track and two zipped waves", function()
  VornAudio.EnableAudioBank("Test")
  VornAudio.PlayBGMusic("Tone440")
  VornTest.wait(2)
  VornAudio.StopBGMusic()
  VornAudio.PlayBGMusic("Tone880")
  VornTest.wait(2)
  VornAudio.StopBGMusic()
  VornTest.check(VornAsset.OpenArchive("packed/waves.zip"), "archive")
  VornTest.equal(VornAudio.PlayWaveFile("zipped/a.wav"), true, "first wave")
  VornTest.equal(VornAudio.PlayWaveFile("zipped/b.wav", 0), true, "second wave")
  VornTest.wait(2)
  VornTest.equal(VornAudio.ReleaseWaveFile("zipped/a.wav"), true, "released")
  VornTest.equal(VornAudio.ReleaseWaveFile("zipped/b.wav"), true, "released")
  VornAudio.DisableAudioBank("Test")
  VornTest.check(not VornTest.logged("fail.") and not VornTest.logged("failed!"), "no failures")
end)

VornTest.case("recordings at formats 16 and 7", function()
  for _, format in ipairs({16, 7}) do
    VornTest.equal(VornAudio.SetRecordingOutput("temp/rec" .. format .. ".wav", 0, format), true, "output")
    VornTest.equal(VornAudio.BeginRecording(), true, "begin")
    VornTest.wait(2)
    VornTest.equal(VornAudio.StopRecording(), true, "stop")
  end
end)
