#include "app/shell/AppErrors.h"

#include "platform/render/RenderTypes.h"

namespace VornEngine
{

std::string ErrorText(HRESULT code, ErrorKind kind, const std::string& reason)
{
    std::string text;
    switch (static_cast<uint32_t>(code))
    {
    case 0x82000001u:
        text = "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
               "DirectX is correctly installed on your\nsystem.  Also make sure that this program\n"
               "was compiled with header files that match\nthe installed DirectX DLLs.";
        break;
    case 0x82000003u:
        text = "Could not find any compatible Direct3D\ndevices.";
        break;
    case 0x82000004u:
        text = "This sample cannot run in a desktop\nwindow with the current display settings.\n"
               "Please change your desktop settings to a\n16- or 32-bit display mode and re-run "
               "this\nsample.";
        break;
    case 0x82000005u:
        text = "No hardware-accelerated Direct3D devices\nwere found.";
        break;
    case 0x82000006u:
        text = "This sample requires functionality that is\nnot available on your Direct3D "
               "hardware\naccelerator.";
        break;
    case 0x82000007u:
        text = "Your Direct3D hardware accelerator cannot\nrender into a window.\nPress F2 while "
               "the app is running to see a\nlist of available devices and modes.";
        break;
    case 0x82000008u:
        text = "Your Direct3D hardware accelerator cannot\nrender into a window with the current\n"
               "desktop display settings.\nPress F2 while the app is running to see a\nlist of "
               "available devices and modes.";
        break;
    case 0x82000009u:
        text = "This sample requires functionality that is\nnot available on your Direct3D "
               "hardware\naccelerator with the current desktop display\nsettings.\nPress F2 "
               "while the app is running to see a\nlist of available devices and modes.";
        break;
    case 0x8200000Au:
        text = "A D3D object has a non-zero reference\ncount (meaning things were not properly\n"
               "cleaned up).";
        break;
    case 0x8200000Bu:
    case 0x80070002u:
        text = "Could not load required media.";
        break;
    case 0x8200000Cu:
        text = "Could not reset the Direct3D device.";
        break;
    case 0x8200000Du:
        text = "Warning: Nothing will be rendered.\nThe reference rendering device was selected, "
               "but your\ncomputer only has a reduced-functionality reference device\ninstalled.  "
               "Install the DirectX SDK to get the full\nreference device.\n";
        break;
    case 0x8007000Eu:
        text = "Not enough memory.";
        break;
    case 0x8876017Cu:
        text = "Not enough video memory.";
        break;
    case 0x88760827u:
        text = "A serious problem occured inside the display driver.";
        kind = ErrorKind::Exit;
        break;
    default:
        text = "Generic application error. Enable\ndebug output for detailed information.";
        break;
    }
    if (!reason.empty())
        text += "\nReason: " + reason;
    if (kind == ErrorKind::Exit)
        text += "\n\nThis sample will now exit.";
    else if (kind == ErrorKind::Reference)
        text += "\n\nSwitching to the reference rasterizer,\na software device that implements the "
                "entire\nDirect3D feature set, but runs very slowly.";
    return text;
}

} // namespace VornEngine
