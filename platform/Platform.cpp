// Stand-ins for the platform services this machine lacks; each lives in its own folder here.
namespace platform {}
